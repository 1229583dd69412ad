# Every outside dependency, found once for all deliverables. scripts/bootstrap installs them.

find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(OpenCV 4 REQUIRED COMPONENTS core imgproc imgcodecs photo calib3d)
pkg_check_modules(FFMPEG REQUIRED IMPORTED_TARGET libavcodec libavformat libavutil libswscale libswresample)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)

# ONNX Runtime is not linked: the SDK loads it at run time from its own folder, so the build
# copies the library that scripts/bootstrap fetched beside libtavisk.so.
if(DEFINED ENV{XDG_CACHE_HOME})
  set(_folivox_cache "$ENV{XDG_CACHE_HOME}")
else()
  set(_folivox_cache "$ENV{HOME}/.cache")
endif()
set(TAVISK_ONNXRUNTIME_LIBRARY
    "${_folivox_cache}/folivox-deps/onnxruntime-1.30.0/libonnxruntime.so.1"
    CACHE FILEPATH "libonnxruntime.so.1 to place beside the SDK library")
