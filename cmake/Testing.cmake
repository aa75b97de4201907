include(GoogleTest)

set(ZKPFW_GOOGLETEST_DIR /usr/src/googletest/googletest CACHE PATH "The sources of GoogleTest")
add_library(gtest STATIC ${ZKPFW_GOOGLETEST_DIR}/src/gtest-all.cc ${ZKPFW_GOOGLETEST_DIR}/src/gtest_main.cc)
target_include_directories(gtest SYSTEM PUBLIC ${ZKPFW_GOOGLETEST_DIR}/include PRIVATE ${ZKPFW_GOOGLETEST_DIR})
target_compile_options(gtest PRIVATE -w -O0)

set(ZKPFW_STANDIN_DIR ${PROJECT_BINARY_DIR}/standins)

# zk_add_standin(<name> <DLL|EXE> <source>...): an outside component, built into build/standins.
function(zk_add_standin name kind)
    if(kind STREQUAL "DLL")
        add_library(${name} SHARED ${ARGN})
    else()
        add_executable(${name} ${ARGN})
    endif()
    set_target_properties(${name} PROPERTIES PREFIX "" RUNTIME_OUTPUT_DIRECTORY ${ZKPFW_STANDIN_DIR})
endfunction()

# zk_add_tests(<name> SOURCES <pattern>... [LIBRARIES <target>...] [BESIDE <target>...] [MACHINE_STATE]
#              [NO_LOG] [TIMEOUT <seconds>])
#
# A test program, in a folder of its own because the library looks for files beside its host. Each test
# runs in a new process. BESIDE copies DLLs and programs into that folder. MACHINE_STATE is for tests that
# use what a whole Wine prefix shares (the firewall key, the service, its named objects): those run one
# at a time. Unless NO_LOG is given, the folder also has the stand-in trace library and settings that switch
# every level on, for LogCapture.
function(zk_add_tests name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "MACHINE_STATE;NO_LOG" "TIMEOUT" "SOURCES;LIBRARIES;BESIDE")
    set(folder ${PROJECT_BINARY_DIR}/hosts/${name})
    file(GLOB sources CONFIGURE_DEPENDS ${arg_SOURCES})
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE ${arg_LIBRARIES} TestSupport gtest)
    target_compile_options(${name} PRIVATE "$<$<COMPILE_LANGUAGE:CXX>:-O0;-Wa,-mbig-obj>")
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${folder})

    if(NOT arg_NO_LOG)
        list(APPEND arg_BESIDE ZkDbg64)
        list(REMOVE_DUPLICATES arg_BESIDE)
        configure_file(${PROJECT_SOURCE_DIR}/tests/standins/trace/ZkPfw.ini ${folder}/ZkPfw.ini COPYONLY)
    endif()

    foreach(target IN LISTS arg_BESIDE)
        set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${name}.${target}.copied)
        add_custom_command(OUTPUT ${stamp} DEPENDS ${target}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
            COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:${target}> ${folder}
            COMMAND ${CMAKE_COMMAND} -E touch ${stamp})
        target_sources(${name} PRIVATE ${stamp})
    endforeach()

    set(properties)
    if(arg_MACHINE_STATE)
        list(APPEND properties RESOURCE_LOCK machine-state)
    endif()
    if(arg_TIMEOUT)
        list(APPEND properties TIMEOUT ${arg_TIMEOUT})
    endif()
    gtest_discover_tests(${name} TEST_PREFIX ${name}. WORKING_DIRECTORY ${folder} NO_PRETTY_VALUES
        DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 PROPERTIES ${properties})
endfunction()
