# Transition-effect frames on a screen-sized picture, beside a plain QPainter wipe.
bildax_add_benchmark(fxeffects SOURCES ${CMAKE_CURRENT_LIST_DIR}/fxeffects_bench.cpp
                     LIBS bildax_fxeffects)
