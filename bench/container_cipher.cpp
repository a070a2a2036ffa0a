// Throughput on 256 MB: the component's ECB decipherment against OpenSSL's
// Blowfish ECB, and Crc32Update / FileCrc32 against zlib's crc32, in the
// same run. Files lie in the system's temporary folder.
#include "container/cipher/blowunit.h"
#include "container/cipher/crc32.h"

#include <benchmark/benchmark.h>
#include <openssl/blowfish.h>
#include <zlib.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

namespace {

// 256u << 20 is 268,435,456 bytes. The loops that step by 8 or by TCrypto::WorkSize have no
// handling for a shorter last piece, so a new size must stay a multiple of both. It must also fit
// zlib's 32-bit uInt, because BM_Crc32_ComponentVsZlib passes it in one call.
constexpr std::size_t DataSize = 256u << 20;
const char* const Key = "benchmark-schluessel";

// The bytes are made on the first call and then shared by reference. The fixed seed gives every
// run the same input, and callers fetch it before their timed loop so that generating it isn't
// measured.
const std::vector<unsigned char>& data() {
    static const std::vector<unsigned char> bytes = [] {
        std::vector<unsigned char> v(DataSize);
        std::mt19937_64 rng(42);
        for (std::size_t i = 0; i < v.size(); i += 8) {
            const auto r = rng();
            for (int k = 0; k < 8; ++k) {
                // Each 64-bit random value fills eight bytes, lowest byte first, so the content
                // doesn't depend on the machine's byte order.
                v[i + k] = static_cast<unsigned char>(r >> (8 * k));
            }
        }
        return v;
    }();
    return bytes;
}

// The first call writes the file and later calls return only its path. The stream closes as the
// lambda ends, so the data is flushed before anyone reads the file. main removes it at the end.
const std::filesystem::path& dataFile() {
    static const std::filesystem::path file = [] {
        auto name = std::filesystem::temp_directory_path() / "bildax-bench-256mb.bin";
        std::ofstream out(name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data().data()),
                  static_cast<std::streamsize>(DataSize));
        return name;
    }();
    return file;
}

// The component keyed once, then fed the data piece by piece from memory.
void keyForPieces(bildax::TBlowFish& bf) {
    // The order matters: the key goes in first, DecryptSource(false) runs while the input type is
    // still SourceString, and then the type changes to SourceByteArray, which decipherPieces
    // relies on.
    bf.Key = Key;
    bf.InputType = bildax::SourceString;
    bf.DecryptSource(false);
    bf.InputType = bildax::SourceByteArray;
}

// Expects bf to have come through keyForPieces, and out to hold at least DataSize bytes.
void decipherPieces(bildax::TBlowFish& bf, const std::vector<unsigned char>& in,
                    std::vector<unsigned char>& out) {
    for (std::size_t o = 0; o < DataSize; o += bildax::TCrypto::WorkSize) {
        bf.InputPointer = in.data() + o;
        bf.InputLength = bildax::TCrypto::WorkSize;
        bf.OutputPointer = out.data() + o;
        bf.DecryptSource(true);
    }
    // Makes the result count as used, so the compiler can't drop the work.
    benchmark::DoNotOptimize(out.data());
}

// Key expansion happens here, outside the timed loops, just as keyForPieces keeps it out for the
// component.
BF_KEY openSslKey() {
    BF_KEY key;
    BF_set_key(&key, static_cast<int>(std::strlen(Key)),
               reinterpret_cast<const unsigned char*>(Key));
    return key;
}

void decipherOpenSsl(const BF_KEY& key, const std::vector<unsigned char>& in,
                     std::vector<unsigned char>& out) {
    for (std::size_t o = 0; o < DataSize; o += 8) {
        // BF_ecb_encrypt handles a single 8-byte block, so one pass makes 33,554,432 calls.
        BF_ecb_encrypt(in.data() + o, out.data() + o, &key, BF_DECRYPT);
    }
    benchmark::DoNotOptimize(out.data());
}

void BM_BlowfishEcb_Component(benchmark::State& state) {
    const auto& in = data();
    // The vector is zero-filled before timing starts, so the first pass doesn't pay for touching
    // fresh pages.
    std::vector<unsigned char> out(DataSize);
    bildax::TBlowFish bf;
    keyForPieces(bf);
    for (auto _ : state) {
        decipherPieces(bf, in, out);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * DataSize));
}

void BM_BlowfishEcb_OpenSsl(benchmark::State& state) {
    const auto& in = data();
    std::vector<unsigned char> out(DataSize);
    const BF_KEY key = openSslKey();
    for (auto _ : state) {
        decipherOpenSsl(key, in, out);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * DataSize));
}

void BM_BlowfishEcb_DecryptFile(benchmark::State& state) {
    const auto output = std::filesystem::temp_directory_path() / "bildax-bench-out.bin";
    bildax::TBlowFish bf;
    bf.Key = Key;
    bf.InputType = bildax::SourceFile;
    // dataFile() may have to write the 256 MB first; calling it here keeps that out of the timing.
    bf.InputFilePath = dataFile();
    bf.OutputFilePath = output;
    for (auto _ : state) {
        // Reading the input file and writing the output file are both part of the measured time.
        bf.DecryptSource(false);
    }
    std::filesystem::remove(output);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * DataSize));
}

void BM_Crc32_Component(benchmark::State& state) {
    const auto& in = data();
    for (auto _ : state) {
        // CRC-32 starts from all ones and inverts the final value. Crc32Update leaves both to the
        // caller, while zlib's crc32 does them internally.
        benchmark::DoNotOptimize(
            ~bildax::Crc32Update(static_cast<std::ptrdiff_t>(DataSize), in.data(), 0xFFFFFFFFu));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * DataSize));
}

void BM_Crc32_Zlib(benchmark::State& state) {
    const auto& in = data();
    for (auto _ : state) {
        uLong crc = crc32(0, nullptr, 0);
        // zlib takes the length as a 32-bit uInt, hence pieces of at most 1 GB. At the present
        // DataSize the loop runs once.
        for (std::size_t o = 0; o < DataSize; o += 1u << 30) {
            crc = crc32(crc, in.data() + o,
                        static_cast<uInt>(std::min<std::size_t>(DataSize - o, 1u << 30)));
        }
        benchmark::DoNotOptimize(crc);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * DataSize));
}

void BM_FileCrc32(benchmark::State& state) {
    const auto& file = dataFile();
    for (auto _ : state) {
        benchmark::DoNotOptimize(bildax::FileCrc32(file));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * DataSize));
}

// The two sides alternate within one benchmark, so that a busy machine
// disturbs both alike; the counters give the best pass of each side in
// bytes per second and the ratio component / peer.
template <class Component, class Peer>
void alternate(benchmark::State& state, Component component, Peer peer) {
    // Larger than any real pass, so the first measurement replaces it.
    double bestComponent = 1e30;
    double bestPeer = 1e30;
    auto seconds = [](auto&& work) {
        const auto start = std::chrono::steady_clock::now();
        work();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    // Both sides run inside one iteration, so the time the framework prints is their sum. Only the
    // counters below separate them.
    for (auto _ : state) {
        bestComponent = std::min(bestComponent, seconds(component));
        bestPeer = std::min(bestPeer, seconds(peer));
    }
    state.counters["component_MBps"] = DataSize / bestComponent / 1e6;
    state.counters["peer_MBps"] = DataSize / bestPeer / 1e6;
    // Times are inverse to rates, so the peer's time goes on top: 0.4 s for the component against
    // 0.5 s for the peer gives 1.25, and values above 1 mean the component is faster.
    state.counters["ratio"] = bestPeer / bestComponent;
}

// Both sides write to the same output buffer, which each pass overwrites completely.
void BM_BlowfishEcb_ComponentVsOpenSsl(benchmark::State& state) {
    const auto& in = data();
    std::vector<unsigned char> out(DataSize);
    bildax::TBlowFish bf;
    keyForPieces(bf);
    const BF_KEY key = openSslKey();
    alternate(
        state, [&] { decipherPieces(bf, in, out); }, [&] { decipherOpenSsl(key, in, out); });
}

void BM_Crc32_ComponentVsZlib(benchmark::State& state) {
    const auto& in = data();
    alternate(
        state,
        [&] {
            benchmark::DoNotOptimize(~bildax::Crc32Update(static_cast<std::ptrdiff_t>(DataSize),
                                                          in.data(), 0xFFFFFFFFu));
        },
        [&] { benchmark::DoNotOptimize(crc32(0, in.data(), static_cast<uInt>(DataSize))); });
}

} // namespace

BENCHMARK(BM_BlowfishEcb_Component)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_BlowfishEcb_OpenSsl)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_BlowfishEcb_DecryptFile)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_Crc32_Component)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Crc32_Zlib)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_FileCrc32)->Unit(benchmark::kMillisecond)->MinTime(2.0);
// A fixed count instead of a minimum time: six passes of each side, from which alternate takes the
// best.
BENCHMARK(BM_BlowfishEcb_ComponentVsOpenSsl)->Unit(benchmark::kMillisecond)->Iterations(6);
BENCHMARK(BM_Crc32_ComponentVsZlib)->Unit(benchmark::kMillisecond)->Iterations(40);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // With an error_code the removal doesn't throw, for instance when a filter skipped the
    // benchmarks that create the file.
    std::error_code ignored;
    std::filesystem::remove(std::filesystem::temp_directory_path() / "bildax-bench-256mb.bin",
                            ignored);
    return 0;
}
