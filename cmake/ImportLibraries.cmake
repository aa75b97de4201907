# The import libraries, both made from ZkPfwApi.def. The linker's own would offer the decorated exports only
# under names that the header cannot spell; these lead each plain name to its decorated export.
find_program(ZKPFW_LLVM_DLLTOOL llvm-dlltool REQUIRED)

set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ZkPfwApi.def)
file(READ ZkPfwApi.def exports)

# zk_add_import_library(<file> <dlltool> <replacement>): `replacement` stands for each line
# `"<decorated>" = <plain>`, with the two names as \1 and \2.
function(zk_add_import_library library dlltool replacement)
    string(REGEX REPLACE "(\"[^\"]+\") = ([A-Za-z]+)" "${replacement}" imports "${exports}")
    cmake_path(GET library FILENAME name)
    set(definitions ${CMAKE_CURRENT_BINARY_DIR}/${name}.def)
    file(GENERATE OUTPUT ${definitions} CONTENT "${imports}")
    set_property(TARGET ZkPfwApi APPEND PROPERTY LINK_DEPENDS ${definitions})
    add_custom_command(TARGET ZkPfwApi POST_BUILD VERBATIM
        COMMAND ${dlltool} -m i386:x86-64 -d ${definitions} -l ${library})
endfunction()

zk_add_import_library(${PROJECT_BINARY_DIR}/lib/libZkPfwApi.dll.a ${CMAKE_DLLTOOL} "\\2 == \\1")

# In Microsoft's format `==` makes only an alias, so the decorated name needs an entry of its own.
set(ZKPFW_MICROSOFT_IMPORT_LIBRARY ${PROJECT_BINARY_DIR}/lib/ZkPfwApi.lib)
zk_add_import_library(${ZKPFW_MICROSOFT_IMPORT_LIBRARY} ${ZKPFW_LLVM_DLLTOOL} "\\1\n    \\2 == \\1")
