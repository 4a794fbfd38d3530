# Installed libraries, as imported targets. scripts/packages.txt lists their packages.

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)

function(import_library name)
    pkg_check_modules(${name} REQUIRED QUIET IMPORTED_TARGET GLOBAL ${ARGN})
    add_library(lib::${name} ALIAS PkgConfig::${name})
endfunction()

import_library(bullet bullet)
import_library(crypto libcrypto)
import_library(ssl libssl)
import_library(curl libcurl)
import_library(enet libenet)
import_library(fmt fmt)
import_library(freetype freetype2)
import_library(gles glesv2)
import_library(hiredis hiredis)
import_library(httplib cpp-httplib)
import_library(lz4 liblz4)
import_library(openal openal)
import_library(pugixml pugixml)
import_library(sdl sdl2)
import_library(stb stb)
import_library(vpx vpx)
import_library(zip libzip)
import_library(zlib zlib)

# These two ship no pkg-config file.
add_library(lib::recast INTERFACE IMPORTED GLOBAL)
target_link_libraries(lib::recast INTERFACE Recast Detour DetourCrowd)
add_library(lib::tinygltf INTERFACE IMPORTED GLOBAL)
target_link_libraries(lib::tinygltf INTERFACE tinygltf)

# A program loads only the libraries that it calls, and holds only the code that it reaches.
add_link_options(LINKER:--as-needed,--gc-sections)
