# A folder slide show of 20 JPEG pictures of 6000 x 4000 (no effect, no
# wait) through the whole window, beside libjpeg-turbo decoding the same
# files alone.
find_package(JPEG REQUIRED)
bildax_add_benchmark(slideshow
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/slideshow_bench.cpp
    LIBS bildax_slideshow_window bildax_shell_lists JPEG::JPEG)
