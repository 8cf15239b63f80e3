# Shared build rules: every layer is one library built from the sources found under its folder.

# Warnings are errors on our own code only; third-party headers come in as system includes.
add_library(rhythm_options INTERFACE)
target_compile_options(rhythm_options INTERFACE -Wall -Wextra -Werror)
# GCC 12's optimiser-driven flow warnings misfire inside the standard library at -O2 (seen on
# vector copies of byte buffers); they stay visible as warnings but do not fail the build. Clang
# knows none of them and would refuse the unknown options.
target_compile_options(rhythm_options INTERFACE
    $<$<CXX_COMPILER_ID:GNU>:-Wno-error=stringop-overflow -Wno-error=stringop-overread
    -Wno-error=array-bounds -Wno-error=maybe-uninitialized -Wno-error=restrict
    -Wno-error=free-nonheap-object>)
target_include_directories(rhythm_options INTERFACE ${PROJECT_SOURCE_DIR})
target_link_libraries(rhythm_options INTERFACE Threads::Threads)
target_compile_definitions(rhythm_options INTERFACE RHYTHM_TELEMETRY_URL="${RHYTHM_TELEMETRY_URL}")

# rhythm_layer(NAME DIRS dir... [EXCLUDE dir...] [DEPS target...])
# Builds a static library from every .cpp below DIRS (an interface library while there are none).
function(rhythm_layer name)
    cmake_parse_arguments(ARG "" "" "DIRS;EXCLUDE;DEPS" ${ARGN})
    set(sources)
    foreach(dir IN LISTS ARG_DIRS)
        file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
        list(APPEND sources ${found})
    endforeach()
    foreach(dir IN LISTS ARG_EXCLUDE)
        list(FILTER sources EXCLUDE REGEX "^${PROJECT_SOURCE_DIR}/${dir}/")
    endforeach()
    if(sources)
        add_library(${name} STATIC ${sources})
        target_link_libraries(${name} PUBLIC rhythm_options ${ARG_DEPS})
    else()
        add_library(${name} INTERFACE)
        target_link_libraries(${name} INTERFACE rhythm_options ${ARG_DEPS})
    endif()
endfunction()
