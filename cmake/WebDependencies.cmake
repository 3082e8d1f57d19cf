# The browser build's libraries. SDL2, Bullet, Recast/Detour, SQLite and pugixml are compiled with emcmake into
# HH_WEB_PREFIX (`scripts/deps web`); the header-only ones are Debian's, reached through a folder of links so that
# /usr/include itself (glibc's headers) never comes onto em++'s path. Each gets the target name the native build
# uses, so the modules link the same names in both builds.
set(HH_WEB_PREFIX "" CACHE PATH "Where the dependencies built with emcmake are installed")
if(NOT HH_WEB_PREFIX OR NOT IS_DIRECTORY "${HH_WEB_PREFIX}")
    message(FATAL_ERROR "HH_WEB_PREFIX ('${HH_WEB_PREFIX}') is not a directory: run scripts/deps web, then the web preset")
endif()

# Errors travel as exceptions in places (CLI11's parse errors, JSON's): Emscripten only ignores them by default.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

set(hh_web_include ${CMAKE_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${hh_web_include})
foreach(header nlohmann glm fmt spdlog CLI stb)
    if(NOT EXISTS /usr/include/${header})
        message(FATAL_ERROR "/usr/include/${header} is missing: scripts/deps installs its Debian package")
    endif()
    file(CREATE_LINK /usr/include/${header} ${hh_web_include}/${header} SYMBOLIC)
endforeach()

# hh_web_library(<target> <header> <header suffixes> <libraries...>): an imported target of libraries found
# under the prefix alone.
function(hh_web_library target header suffixes)
    string(MAKE_C_IDENTIFIER ${target} id)
    find_path(${id}_INCLUDE ${header} PATHS ${HH_WEB_PREFIX}/include PATH_SUFFIXES ${suffixes}
              NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
    if(NOT ${id}_INCLUDE)
        message(FATAL_ERROR "${header} not found under ${HH_WEB_PREFIX}/include")
    endif()
    add_library(${target} INTERFACE IMPORTED GLOBAL)
    target_include_directories(${target} SYSTEM INTERFACE ${${id}_INCLUDE})
    set(${id}_INCLUDE ${${id}_INCLUDE} PARENT_SCOPE)
    foreach(library IN LISTS ARGN)
        find_library(${id}_${library} ${library} PATHS ${HH_WEB_PREFIX}/lib NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
        if(NOT ${id}_${library})
            message(FATAL_ERROR "lib${library}.a not found under ${HH_WEB_PREFIX}/lib")
        endif()
        target_link_libraries(${target} INTERFACE ${${id}_${library}})
    endforeach()
endfunction()

hh_web_library(SDL2::SDL2 SDL2/SDL.h "" SDL2)
hh_web_library(SQLite::SQLite3 sqlite3.h "" sqlite3)
hh_web_library(pugixml::pugixml pugixml.hpp "" pugixml)
hh_web_library(hh_bullet btBulletDynamicsCommon.h bullet BulletDynamics BulletCollision LinearMath)
hh_web_library(hh_recast Recast.h recastnavigation DetourCrowd Detour Recast)
# SDL.h includes its own headers without the SDL2/ folder.
target_include_directories(SDL2::SDL2 SYSTEM INTERFACE ${SDL2__SDL2_INCLUDE}/SDL2)

add_library(hh_web_headers INTERFACE IMPORTED GLOBAL)
target_include_directories(hh_web_headers SYSTEM INTERFACE ${hh_web_include})
add_library(glm::glm ALIAS hh_web_headers)
add_library(nlohmann_json::nlohmann_json ALIAS hh_web_headers)
add_library(CLI11::CLI11 ALIAS hh_web_headers)
# fmt and spdlog in their header-only forms: the Debian libraries are built for the machine, not for wasm.
add_library(fmt::fmt INTERFACE IMPORTED GLOBAL)
target_link_libraries(fmt::fmt INTERFACE hh_web_headers)
target_compile_definitions(fmt::fmt INTERFACE FMT_HEADER_ONLY)
add_library(spdlog::spdlog INTERFACE IMPORTED GLOBAL)
target_link_libraries(spdlog::spdlog INTERFACE fmt::fmt)
target_compile_definitions(spdlog::spdlog INTERFACE SPDLOG_FMT_EXTERNAL)
add_library(hh_stb INTERFACE IMPORTED GLOBAL)
target_include_directories(hh_stb SYSTEM INTERFACE ${hh_web_include}/stb)

# WebGL2 comes with Emscripten's GLES3 headers and library, no loader; and the page has one thread.
add_library(hh_gl INTERFACE IMPORTED GLOBAL)
add_library(hh_threads INTERFACE IMPORTED GLOBAL)
