# Warnings are errors in our code only; outside headers come in as SYSTEM includes.
add_library(hh_warnings INTERFACE)
target_compile_options(hh_warnings INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion -Werror)
if(EMSCRIPTEN)
    # Emscripten 3.1.6's libc++ has coroutines only under std::experimental (engine/core/Coroutine.h), which its
    # compiler accepts with this notice.
    target_compile_options(hh_warnings INTERFACE -Wno-deprecated-experimental-coroutine)
endif()

# hh_layer(<target> <folders...> [EXCLUDE <folders...>] [NATIVE <files...>] [WEB <files...>]): a static library of
# every source under the folders but the excluded ones (which are libraries of their own); none when empty. NATIVE
# sources (paths under src/) are left out of the browser build, WEB sources out of the native one: the two backends
# of one seam.
function(hh_layer target)
    cmake_parse_arguments(PARSE_ARGV 1 layer "" "" "EXCLUDE;NATIVE;WEB")
    set(sources "")
    foreach(folder IN LISTS layer_UNPARSED_ARGUMENTS)
        file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp)
        list(APPEND sources ${found})
    endforeach()
    foreach(folder IN LISTS layer_EXCLUDE)
        list(FILTER sources EXCLUDE REGEX "^${PROJECT_SOURCE_DIR}/src/${folder}/")
    endforeach()
    if(EMSCRIPTEN)
        set(other_build ${layer_NATIVE})
    else()
        set(other_build ${layer_WEB})
    endif()
    foreach(file IN LISTS other_build)
        list(REMOVE_ITEM sources ${PROJECT_SOURCE_DIR}/src/${file})
    endforeach()
    if(sources)
        add_library(${target} STATIC ${sources})
        target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
        target_link_libraries(${target} PRIVATE hh_warnings)
    endif()
endfunction()
