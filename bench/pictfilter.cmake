# Opening a 6000 x 4000 JPEG and PNG through the picture filter library,
# beside plain libjpeg-turbo and libpng decoding the same files.
find_package(JPEG REQUIRED)
find_package(PNG REQUIRED)
bildax_add_benchmark(pictfilter
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/pictfilter_bench.cpp
    LIBS bildax_pictfilter JPEG::JPEG PNG::PNG)
