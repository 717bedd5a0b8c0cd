# Cross build for 64-bit ARM Linux with Debian's cross compiler and the
# arm64 development packages (dpkg --add-architecture arm64). Programs the
# build runs (tests, test discovery) go through qemu's user-mode emulator,
# so ctest runs the whole suite on an x86 host; the arm64 loader and
# libraries come from the multiarch packages (/lib/ld-linux-aarch64.so.1).
#
# qemu-aarch64 -L PREFIX looks up every absolute path the program opens
# under PREFIX first. qemu 7.2 passes the host's /proc/cpuinfo through, and
# OpenAL Soft's ARM feature probe never ends on an x86 one, so PREFIX holds
# an ARM64 /proc/cpuinfo and nothing else.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# Debian's multiarch layout: arm64 libraries under /usr/lib/aarch64-linux-gnu,
# headers shared under /usr/include.
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(ENV{PKG_CONFIG_LIBDIR} "/usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig")
set(PKG_CONFIG_EXECUTABLE pkg-config CACHE FILEPATH "pkg-config")

set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64;-L;${CMAKE_CURRENT_LIST_DIR}/qemu-aarch64-root CACHE STRING
    "Runs the target's programs on the build machine")
