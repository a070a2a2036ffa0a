# The DIB library against libvips (a benchmark-only dependency).
find_package(PkgConfig REQUIRED)
pkg_check_modules(VIPS REQUIRED IMPORTED_TARGET vips)
bildax_add_benchmark(dib SOURCES dib_vs_vips.cpp LIBS bildax_dib bildax_editing_core PkgConfig::VIPS)
target_compile_definitions(bench_dib PRIVATE
    BILDAX_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    BILDAX_BENCH_DIR="${CMAKE_BINARY_DIR}/bench")
# No Qt here: keep the build's generated folders out of the benchmark folder.
set_target_properties(bench_dib PROPERTIES AUTOMOC OFF AUTORCC OFF AUTOUIC OFF)
