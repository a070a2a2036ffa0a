// view_probe: starts a picture viewer and watches the X screen until the
// picture is on it, then reports the time it took and the viewer's peak
// resident memory. The same watch serves every viewer, so their numbers
// compare: no viewer needs a hook of its own.
//
//   view_probe [--settle MS] [--timeout MS] -- program arguments...
//
// The test pictures are of one strong colour (magenta, with grain); the probe
// samples rows across the whole screen and counts the samples of that
// colour. After the first such sample it keeps watching for the settle time,
// so that a picture that builds up (a transition) is seen to its end; the
// count at the end is the picture's full share of the screen. It prints one
// line:
//
//   first_ms full_ms peak_kib cpu_ms
//
// first_ms: from the start of the program to the first screen that shows
// 2 % of that share; full_ms: to the first that shows 98 % of it; peak_kib:
// VmHWM of the program at the end of the settle time; cpu_ms: the processor
// time (all threads) the program had used when the picture was first seen,
// which a busy machine changes less than the times. Then the program is
// ended. Exit code 1 when it ended early, showed nothing or the display could
// not be opened.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kSampleRows = 24;
constexpr int kSampleStep = 4; // every 4th pixel of a sampled row

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

bool pictureColour(unsigned long pixel) {
    const unsigned r = (pixel >> 16) & 0xFF;
    const unsigned g = (pixel >> 8) & 0xFF;
    const unsigned b = pixel & 0xFF;
    return r >= 110 && b >= 110 && g <= 110 && r > g + 60 && b > g + 60;
}

int countPictureSamples(Display* display, Window root, int width, int height) {
    int count = 0;
    for (int k = 0; k < kSampleRows; ++k) {
        const int y = static_cast<int>((k + 0.5) * height / kSampleRows);
        XImage* line =
            XGetImage(display, root, 0, y, static_cast<unsigned>(width), 1, AllPlanes, ZPixmap);
        if (line == nullptr) {
            continue;
        }
        for (int x = 0; x < width; x += kSampleStep) {
            count += pictureColour(XGetPixel(line, x, 0)) ? 1 : 0;
        }
        XDestroyImage(line);
    }
    return count;
}

// Processor time (user and system, all threads) the program has used, in ms.
double cpuMs(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const auto close = text.rfind(')'); // the name may hold blanks
    if (close == std::string::npos) {
        return -1;
    }
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    unsigned long long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) { // fields 14 and 15: utime, stime
        if (i == 14) {
            utime = std::stoull(field);
        } else if (i == 15) {
            stime = std::stoull(field);
        }
    }
    return 1000.0 * static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

long peakKib(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::strtol(line.c_str() + 6, nullptr, 10);
        }
    }
    return -1;
}

void endProgram(pid_t pid) {
    kill(pid, SIGTERM);
    for (int i = 0; i < 200; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

struct Sample {
    double ms;
    int count;
};

} // namespace

int main(int argc, char** argv) {
    double settleMs = 1500;
    double timeoutMs = 20000;
    int i = 1;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        if (std::strcmp(argv[i], "--settle") == 0 && i + 1 < argc) {
            settleMs = std::atof(argv[++i]);
        } else if (std::strcmp(argv[i], "--timeout") == 0 && i + 1 < argc) {
            timeoutMs = std::atof(argv[++i]);
        }
    }
    if (i + 1 >= argc) {
        std::fprintf(stderr, "usage: view_probe [--settle MS] [--timeout MS] -- program...\n");
        return 2;
    }
    char** command = argv + i + 1;

    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "view_probe: cannot open the display\n");
        return 1;
    }
    const int screen = DefaultScreen(display);
    const Window root = RootWindow(display, screen);
    const int width = DisplayWidth(display, screen);
    const int height = DisplayHeight(display, screen);
    if (countPictureSamples(display, root, width, height) != 0) {
        std::fprintf(stderr, "view_probe: the screen shows the picture colour before the start\n");
        return 1;
    }

    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(command[0], command);
        std::fprintf(stderr, "view_probe: cannot start %s: %s\n", command[0], std::strerror(errno));
        _exit(127);
    }
    if (pid < 0) {
        return 1;
    }

    std::vector<Sample> samples;
    double firstSeen = -1;
    double firstCpu = -1;
    bool ended = false;
    while (true) {
        const int count = countPictureSamples(display, root, width, height);
        const double now = msSince(start);
        samples.push_back({now, count});
        if (count > 0 && firstSeen < 0) {
            firstSeen = now;
            firstCpu = cpuMs(pid);
        }
        if ((firstSeen >= 0 && now >= firstSeen + settleMs) || now >= timeoutMs) {
            break;
        }
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            ended = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const long peak = ended ? -1 : peakKib(pid);
    if (!ended) {
        endProgram(pid);
    }
    XCloseDisplay(display);
    if (ended || firstSeen < 0) {
        std::fprintf(stderr, "view_probe: %s\n",
                     ended ? "the program ended before the settle time" : "no picture seen");
        return 1;
    }

    const int full = samples.back().count;
    auto reached = [&](double share) {
        for (const Sample& s : samples) {
            if (s.count >= std::max(1.0, share * full)) {
                return s.ms;
            }
        }
        return samples.back().ms;
    };
    std::printf("%.1f %.1f %ld %.0f\n", reached(0.02), reached(0.98), peak, firstCpu);
    return 0;
}
