# The file search on a tree of 100,000 files in 5,000 folders against
# find(1), and the destroy of a 10 MB file against shred(1), in the same run.
bildax_add_benchmark(filetools SOURCES ${CMAKE_CURRENT_LIST_DIR}/filetools_bench.cpp
    LIBS bildax_filetools)
