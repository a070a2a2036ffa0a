# The container reader on arbitrary container files, and the cipher's file
# loop on arbitrary files, keys and modes.
bildax_add_fuzzer(container_header
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/container_header.cpp
    LIBS bildax_container)
bildax_add_fuzzer(container_cipher_file
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/container_cipher_file.cpp
    LIBS bildax_cipher)
