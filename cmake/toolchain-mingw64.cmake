include(${CMAKE_CURRENT_LIST_DIR}/toolchain-mingw64-base.cmake)
# Without static runtime libraries the .exe exits 53 under Wine and prints nothing.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
find_program(WINE_EXECUTABLE NAMES wine wine64 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${WINE_EXECUTABLE})
