# The cipher and the CRC-32 against OpenSSL's Blowfish and zlib's crc32.
find_package(OpenSSL REQUIRED)
find_package(ZLIB REQUIRED)
bildax_add_benchmark(container_cipher SOURCES ${CMAKE_CURRENT_LIST_DIR}/container_cipher.cpp
    LIBS bildax_cipher OpenSSL::Crypto ZLIB::ZLIB)
# OpenSSL 3 marks its Blowfish functions deprecated; they are the yardstick here.
target_compile_definitions(bench_container_cipher PRIVATE OPENSSL_SUPPRESS_DEPRECATED)
set_target_properties(bench_container_cipher PROPERTIES AUTOMOC OFF AUTORCC OFF)
