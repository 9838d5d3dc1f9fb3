# Debian 12 packages; scripts/install-deps.sh installs them.
find_package(Threads REQUIRED)
find_package(glm CONFIG REQUIRED)
find_package(nlohmann_json CONFIG REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(PkgConfig REQUIRED)
# The interface font is found through fontconfig.
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
# The remote configuration source fetches http(s) addresses with libcurl (its headers here, the
# library loaded at run time); the tests serve them with cpp-httplib.
find_package(CURL REQUIRED)

# Debian's BulletConfig.cmake is broken; CMake's own find module works.
find_package(Bullet REQUIRED)
add_library(hp_bullet INTERFACE)
target_include_directories(hp_bullet SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
target_link_libraries(hp_bullet INTERFACE ${BULLET_LIBRARIES})

# Recast/Detour ship neither CMake nor pkg-config files.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
find_library(RECAST_LIBRARY Recast REQUIRED)
find_library(DETOUR_LIBRARY Detour REQUIRED)
add_library(hp_recast INTERFACE)
target_include_directories(hp_recast SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(hp_recast INTERFACE ${DETOUR_LIBRARY} ${RECAST_LIBRARY})

# stb (libstb-dev) ships its single-file libraries compiled: the engine measures text with
# stb_truetype.
find_library(STB_LIBRARY stb REQUIRED)
add_library(hp_stb INTERFACE)
target_link_libraries(hp_stb INTERFACE ${STB_LIBRARY})

if(HAULPARK_DESKTOP)
  find_package(SDL2 CONFIG REQUIRED)
  pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
  pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
endif()
if(HAULPARK_TESTS)
  find_package(GTest CONFIG REQUIRED)
  pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
endif()
if(HAULPARK_BENCH)
  find_package(benchmark CONFIG REQUIRED)
endif()
