# One target per picture decoder: the bytes are decoded, and a picture that
# comes out is written again in the same format.
foreach(format bmp jpeg png tiff gif pcx tga pnm)
    bildax_add_fuzzer(pictfilter_${format}
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/pictfilter_fuzz.cpp
        LIBS bildax_pictfilter)
    target_compile_definitions(fuzz_pictfilter_${format} PRIVATE BILDAX_FUZZ_FORMAT="${format}")
endforeach()
