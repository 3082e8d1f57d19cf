# Every outside library, wrapped as an imported target where the Debian package ships none.
if(EMSCRIPTEN)
    include(${CMAKE_CURRENT_LIST_DIR}/WebDependencies.cmake)
    return()
endif()

find_package(Threads REQUIRED)
find_package(SDL2 CONFIG REQUIRED)
find_package(OpenGL REQUIRED COMPONENTS OpenGL EGL)
find_package(PkgConfig REQUIRED)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
# The GL loader and the threads, named as the browser build names its own.
add_library(hh_gl INTERFACE IMPORTED)
target_link_libraries(hh_gl INTERFACE PkgConfig::EPOXY)
add_library(hh_threads INTERFACE IMPORTED)
target_link_libraries(hh_threads INTERFACE Threads::Threads)
find_package(SQLite3 REQUIRED)
find_package(nlohmann_json CONFIG REQUIRED)
find_package(pugixml CONFIG REQUIRED)
find_package(glm CONFIG REQUIRED)
find_package(CURL REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(CLI11 CONFIG REQUIRED)
find_package(fmt CONFIG REQUIRED)
find_package(spdlog CONFIG REQUIRED)

# Bullet's CONFIG file is broken on Debian 12 (relative include dir, missing library): use module mode.
find_package(Bullet MODULE REQUIRED)
add_library(hh_bullet INTERFACE IMPORTED)
target_include_directories(hh_bullet SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
target_link_libraries(hh_bullet INTERFACE ${BULLET_LIBRARIES})

# librecast-dev ships no CMake or pkg-config file.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
find_library(RECAST_LIBRARY Recast REQUIRED)
find_library(DETOUR_LIBRARY Detour REQUIRED)
find_library(DETOUR_CROWD_LIBRARY DetourCrowd REQUIRED)
add_library(hh_recast INTERFACE IMPORTED)
target_include_directories(hh_recast SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(hh_recast INTERFACE ${DETOUR_CROWD_LIBRARY} ${DETOUR_LIBRARY} ${RECAST_LIBRARY})

# stb is header-only; its implementation is compiled once in the engine.
find_path(STB_INCLUDE_DIR stb_truetype.h PATH_SUFFIXES stb REQUIRED)
add_library(hh_stb INTERFACE IMPORTED)
target_include_directories(hh_stb SYSTEM INTERFACE ${STB_INCLUDE_DIR})
