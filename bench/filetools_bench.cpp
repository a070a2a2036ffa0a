// The file search against `find -iname` on the same tree with the same mask,
// and the destroy of a 10 MB file against `shred -n 100` in the same folder
// (both flush every pass to the disk). Both sides alternate run by run and
// the best run of each counts; goal: at most 1.2 times the tool's time.
// Files lie in the system's temporary folder ($TMPDIR).
#include "filetools/destroy_file.h"
#include "filetools/file_search.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Compares FindFiles and zerstoere_Datei with the find and shred programs on files made under the
// temporary folder. tree() builds the search tree once and hands out its path, run() starts a tool
// as a child process and waits for it, and seconds() times one call. The paired benchmarks run
// both sides in each iteration, keep the shortest time of either and publish the quotient as a
// counter. main builds the tree before the benchmarks start and removes the whole folder after
// them.
extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr int kTopFolders = 50;
constexpr int kSubFolders = 99; // per top folder: 50 + 50 * 99 = 5000 folders
// 5000 folders x 20 files make 100,000 files, of which find's mask matches 40,000.
constexpr int kFilesPerFolder = 20;
constexpr const char* kMask = "*.jpg";
// 10 x 1,048,576 = 10,485,760 bytes.
constexpr std::size_t kDestroyBytes = 10u << 20;

fs::path benchFolder() { return fs::temp_directory_path() / "bildax-bench-filetools"; }

// The file flushed to the disk when `sync`.
void writeFile(const fs::path& name, std::size_t bytes, bool sync) {
    // O_TRUNC lets the destroy benchmark write over what an earlier run left and still get the
    // exact size; O_CLOEXEC keeps the descriptor out of the spawned tools.
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        throw std::runtime_error("cannot create " + name.string());
    }
    // At most 1 MiB is held in memory and written repeatedly. With `bytes` 0 the buffer is empty
    // and the loop never runs, which leaves an empty file.
    std::vector<char> data(std::min<std::size_t>(bytes, 1u << 20), 'x');
    for (std::size_t done = 0; done < bytes;) {
        const ssize_t n = ::write(fd, data.data(), std::min(data.size(), bytes - done));
        // A short write is normal and the loop goes on from `done`; 0 counts as a failure too, or
        // the loop could spin without progress.
        if (n <= 0) {
            ::close(fd);
            throw std::runtime_error("cannot write " + name.string());
        }
        done += static_cast<std::size_t>(n);
    }
    if (sync) {
        ::fsync(fd);
    }
    ::close(fd);
}

// 5000 folders with 20 files each; two in five files end in .jpg or .JPG.
const fs::path& tree() {
    // The static runs the lambda on the first call only; if it throws, the next call tries again.
    static const fs::path root = [] {
        const fs::path r = benchFolder() / "baum";
        // The marker is written last, so finding it means the tree is complete. As main deletes
        // the folder at its end, it is found only after a run that stopped before that.
        if (fs::exists(r / "fertig")) {
            return r;
        }
        // Without the marker, whatever is there may be half built, so it is cleared and made anew.
        fs::remove_all(r);
        int n = 0;
        // `n` is shared by all calls, so file numbers run on from folder to folder. As 20 is a
        // multiple of 5, each folder gets every ending four times, hence eight files in .jpg or
        // .JPG.
        auto fill = [&n](const fs::path& folder) {
            fs::create_directories(folder);
            static const char* const kEndings[] = {".jpg", ".txt", ".JPG", ".png", ".doc"};
            for (int f = 0; f < kFilesPerFolder; ++f, ++n) {
                writeFile(folder / ("datei" + std::to_string(n) + kEndings[n % 5]), 0, false);
            }
        };
        for (int t = 0; t < kTopFolders; ++t) {
            const fs::path top = r / ("ordner" + std::to_string(t));
            fill(top);
            for (int s = 0; s < kSubFolders; ++s) {
                fill(top / ("unter" + std::to_string(s)));
            }
        }
        writeFile(r / "fertig", 0, true);
        return r;
    }();
    return root;
}

// Runs a program with its output thrown away; its exit status.
int run(const std::vector<std::string>& arguments) {
    // The pointers borrow the strings in `arguments`, which must stay unchanged until the spawn is
    // done; the list has to end in a null pointer.
    std::vector<char*> argv;
    for (const auto& a : arguments) {
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Only standard output is redirected, so error messages of the tool still reach the terminal.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // Looks the program up in PATH. The error comes back as the return value, not through errno.
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        throw std::runtime_error("cannot start " + arguments[0]);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A program ended by a signal gives -1, so callers that test for 0 treat it as failed.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

double seconds(auto&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// What the search dialog does with each file: its full name into the list.
std::size_t searchTree() {
    std::vector<std::string> found;
    // The callback builds each full name with a single reservation of the exact length, so the
    // time includes one string and one list entry per match.
    bildax::filetools::FindFiles(tree().string(), kMask,
                                 [&](const std::string& folder, std::string_view name) {
                                     std::string full;
                                     full.reserve(folder.size() + name.size());
                                     full.append(folder).append(name);
                                     found.push_back(std::move(full));
                                     return true;
                                 });
    benchmark::DoNotOptimize(found.data());
    return found.size();
}

void findTree() {
    // No shell is involved, so the mask reaches find unexpanded. find also returns non-zero when
    // it could not read some folder, which stops the benchmark.
    if (run({"find", tree().string(), "-iname", kMask}) != 0) {
        throw std::runtime_error("find failed");
    }
}

void BM_FindFiles(benchmark::State& state) {
    std::size_t found = 0;
    for (auto _ : state) {
        found = searchTree();
    }
    state.counters["files"] = static_cast<double>(found);
}

void BM_FindTool(benchmark::State& state) {
    for (auto _ : state) {
        findTree();
    }
}

void BM_FindFilesVsFind(benchmark::State& state) {
    searchTree(); // both sides start on a warm cache
    findTree();
    // Larger than any real time, so the first pass always replaces it.
    double ours = 1e30;
    double peer = 1e30;
    for (auto _ : state) {
        ours = std::min(ours, seconds(searchTree));
        // The tool's time includes starting the process and waiting for its end.
        peer = std::min(peer, seconds(findTree));
    }
    state.counters["ours_ms"] = ours * 1e3;
    state.counters["find_ms"] = peer * 1e3;
    state.counters["ratio"] = ours / peer;
}

void BM_DestroyVsShred(benchmark::State& state) {
    const fs::path folder = benchFolder() / "zerstoeren";
    fs::create_directories(folder);
    const fs::path file = folder / "geheim.bin";
    double ours = 1e30;
    double peer = 1e30;
    for (auto _ : state) {
        // The pause keeps the preparation out of the time the benchmark library reports; the
        // counters come from seconds() and would not include it anyway.
        state.PauseTiming();
        // Flushed, so that the timed part does not have to write out the preparation's data as
        // well.
        writeFile(file, kDestroyBytes, true);
        state.ResumeTiming();
        ours = std::min(ours, seconds([&] {
                            if (bildax::filetools::zerstoere_Datei(file, {}).result !=
                                bildax::filetools::DestroyResult::kDestroyed) {
                                throw std::runtime_error("destroy failed");
                            }
                        }));
        state.PauseTiming();
        // Written anew because our side has just destroyed the file; both sides must start from
        // the same size and content.
        writeFile(file, kDestroyBytes, true);
        state.ResumeTiming();
        peer = std::min(peer, seconds([&] {
                            // Without -u shred overwrites the file but leaves it in place, hence
                            // the removal after the loop.
                            if (run({"shred", "-n", "100", file.string()}) != 0) {
                                throw std::runtime_error("shred failed");
                            }
                        }));
    }
    fs::remove(file);
    state.counters["ours_ms"] = ours * 1e3;
    state.counters["shred_ms"] = peer * 1e3;
    state.counters["ratio"] = ours / peer;
}

} // namespace

BENCHMARK(BM_FindFiles)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_FindTool)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_FindFilesVsFind)->Unit(benchmark::kMillisecond)->Iterations(20);
// Each shred run writes 100 x 10 MiB = 1000 MiB, so the count is fixed at four pairs instead of
// being left to a minimum time.
BENCHMARK(BM_DestroyVsShred)->Unit(benchmark::kMillisecond)->Iterations(4);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    tree(); // made once, before any timing
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ignored;
    // The error code overload does not throw, so a failed cleanup leaves the exit code at 0.
    fs::remove_all(benchFolder(), ignored);
    return 0;
}
