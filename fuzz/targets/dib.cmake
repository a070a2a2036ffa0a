# Arbitrary bytes as a packed DIB, through every operation of the DIB library.
bildax_add_fuzzer(dib SOURCES dib_packed_fuzz.cpp LIBS bildax_dib)
