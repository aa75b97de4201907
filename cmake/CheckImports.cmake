# cmake -DOBJDUMP=<objdump> -DDLL=<file> -P CheckImports.cmake
#
# Whatever the DLL imports is loaded into every host, so it may import these system libraries only. Another
# name means that a runtime was linked dynamically, or that code without a caller has come along.
set(allowed advapi32.dll kernel32.dll msvcrt.dll ole32.dll oleaut32.dll shlwapi.dll version.dll ws2_32.dll)

execute_process(COMMAND ${OBJDUMP} -p ${DLL} OUTPUT_VARIABLE headers COMMAND_ERROR_IS_FATAL ANY)
string(TOLOWER "${headers}" headers)
string(REGEX MATCHALL "dll name: [^\n]+" imports "${headers}")
list(TRANSFORM imports REPLACE "dll name: " "")
if(NOT imports)
    message(FATAL_ERROR "No imports were found in ${DLL}")
endif()

list(REMOVE_ITEM imports ${allowed})
if(imports)
    message(FATAL_ERROR "${DLL} must not import ${imports}")
endif()
