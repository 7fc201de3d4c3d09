// Benchmarks of the program against the floor, the toolkit alone doing the same job in a program
// of its own (orvalin_floor). Prints one table of figures, ratios and goals.
//
//   orvalin_bench [RUNS]     RUNS start-ups of each (default 21), program and floor alternately;
//                            repaints 10 times as many
//   orvalin_bench --smoke    one of everything, no callgrind: checks that the benchmarks run
//
// Start-up is timed from just before fork and exec of each process to its first paint, which the
// process reports itself (ORVALIN_FIRST_PAINT, see app/first_paint.h) before it ends. Peak memory
// is the same runs' ru_maxrss from wait4. Instructions to the first paint come from one run each
// under callgrind. This driver links no toolkit: a forked child counts its parent's resident
// memory in ru_maxrss until it has exec'd, so the parent must stay far smaller than the children.

#include "figures.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace orvalin::bench {

namespace {

// The children run on the offscreen platform with one 1920 x 1080 screen at 96 dpi.
const std::string offscreenPlatform =
    std::string("offscreen:configfile=") + ORVALIN_BENCH_SCREEN_CONFIG;

struct Outcome {
    Figures figures;
    double startNs = 0; // CLOCK_MONOTONIC just before fork
    double maxRssKb = 0;
};

double monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) * 1e9 + double(now.tv_nsec);
}

// Runs `argv` to its end with the offscreen platform and `extraEnv` added to this environment;
// gives back what it printed as figures, and its peak memory. Nothing when it failed.
std::optional<Outcome> run(const std::vector<std::string>& argv,
                           const std::vector<std::string>& extraEnv, bool quiet = false)
{
    std::vector<std::string> envStrings;
    for (char** e = environ; *e; ++e) {
        if (std::strncmp(*e, "QT_QPA_PLATFORM=", 16) != 0 &&
            std::strncmp(*e, "ORVALIN_FIRST_PAINT=", 20) != 0)
            envStrings.emplace_back(*e);
    }
    envStrings.push_back("QT_QPA_PLATFORM=" + offscreenPlatform);
    envStrings.insert(envStrings.end(), extraEnv.begin(), extraEnv.end());
    std::vector<char*> envp, args;
    for (std::string& s : envStrings)
        envp.push_back(s.data());
    envp.push_back(nullptr);
    std::vector<std::string> argStrings = argv;
    for (std::string& s : argStrings)
        args.push_back(s.data());
    args.push_back(nullptr);

    int out[2];
    if (pipe(out) != 0)
        fail("no pipe");
    Outcome outcome;
    outcome.startNs = monotonicNs();
    const pid_t pid = fork();
    if (pid < 0)
        fail("cannot fork");
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        if (quiet) {
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, STDERR_FILENO);
        }
        execve(args[0], args.data(), envp.data());
        std::fprintf(stderr, "orvalin_bench: cannot run %s: %s\n", args[0], std::strerror(errno));
        _exit(127);
    }
    close(out[1]);
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n > 0)
            text.append(buffer, std::size_t(n));
        else if (n == 0 || errno != EINTR)
            break;
    }
    close(out[0]);
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::string line;
        for (const std::string& a : argv)
            line += a + ' ';
        std::fprintf(stderr, "orvalin_bench: %sfailed\n", line.c_str());
        return std::nullopt;
    }
    outcome.figures = parseFigures(text);
    outcome.maxRssKb = double(usage.ru_maxrss);
    return outcome;
}

struct Startup {
    double ms;
    double maxRssKb;
};

std::optional<Startup> startUp(const char* binary)
{
    const auto outcome = run({binary}, {"ORVALIN_FIRST_PAINT=1"});
    if (!outcome || !outcome->figures.count("first_paint_ns"))
        return std::nullopt;
    return Startup{(outcome->figures.at("first_paint_ns") - outcome->startNs) / 1e6,
                   outcome->maxRssKb};
}

// Instructions from exec to the first paint, counted by callgrind; 0 when valgrind is missing.
double instructionsToFirstPaint(const char* binary)
{
    char dir[] = "/tmp/orvalin-bench-XXXXXX";
    if (!mkdtemp(dir))
        fail("no temporary directory");
    const std::string file = std::string(dir) + "/callgrind.out";
    const auto outcome =
        run({"/usr/bin/valgrind", "--tool=callgrind", "--callgrind-out-file=" + file, binary},
            {"ORVALIN_FIRST_PAINT=1"}, true);
    double instructions = 0;
    std::ifstream in(file);
    for (std::string line; outcome && std::getline(in, line);) {
        if (line.rfind("summary:", 0) == 0 || line.rfind("totals:", 0) == 0)
            instructions = std::strtod(line.c_str() + line.find(':') + 1, nullptr);
    }
    std::remove(file.c_str());
    rmdir(dir);
    return instructions;
}

struct Row {
    const char* what;
    double program;
    double against;
    double goal = 0;  // 0: no goal
    double ratio = 0; // when not simply program / against
};

void printTable(const std::vector<Row>& rows, const char* against)
{
    std::printf("%-50s %12s %12s %7s  %s\n", "measure", "program", against, "ratio", "goal");
    for (const Row& row : rows) {
        const bool hasAgainst = row.against > 0;
        const double ratio = row.ratio > 0 ? row.ratio : hasAgainst ? row.program / row.against : 0;
        char againstText[32] = "-", ratioText[16] = "-", goal[32] = "";
        if (hasAgainst) {
            std::snprintf(againstText, sizeof againstText, "%.1f", row.against);
            std::snprintf(ratioText, sizeof ratioText, "%.3f", ratio);
        }
        if (row.goal > 0)
            std::snprintf(goal, sizeof goal, "<= %.2f %s", row.goal,
                          ratio <= row.goal ? "met" : "MISSED");
        std::printf("%-50s %12.1f %12s %7s  %s\n", row.what, row.program, againstText, ratioText,
                    goal);
    }
}

int drive(int runs, bool smoke)
{
    const char* program = ORVALIN_PROGRAM;
    const char* floor = ORVALIN_FLOOR;
    // One start-up of each first, unmeasured, so both find the file cache alike.
    if (!startUp(program) || !startUp(floor))
        return 1;
    std::vector<double> programMs, floorMs, programKb, floorKb, pairRatios;
    // Alternate, and swap who goes first, so drifts of the machine fall on both sides alike.
    for (int i = 0; i < runs; ++i) {
        for (const bool isProgram : {i % 2 == 0, i % 2 != 0}) {
            const auto s = startUp(isProgram ? program : floor);
            if (!s)
                return 1;
            (isProgram ? programMs : floorMs).push_back(s->ms);
            (isProgram ? programKb : floorKb).push_back(s->maxRssKb);
        }
        pairRatios.push_back(programMs.back() / floorMs.back());
    }
    const double programInstructions = smoke ? 0 : instructionsToFirstPaint(program);
    const double floorInstructions = smoke ? 0 : instructionsToFirstPaint(floor);

    const std::string opsRuns = std::to_string(smoke ? 2 : std::max(50, runs * 10));
    const auto programOps = run({ORVALIN_BENCH_OPS, "--ops", opsRuns}, {});
    const auto floorOps = run({floor, "--ops", opsRuns}, {});
    const auto print = run({ORVALIN_BENCH_OPS, "--print", smoke ? "1" : "5"}, {});
    if (!programOps || !floorOps || !print)
        return 1;
    if (smoke)
        return 0;

    std::printf("Start-up, exec to first paint on a 1920x1080 offscreen screen: %d runs of each, "
                "alternating, medians; instructions from one run each under callgrind.\n\n",
                runs);
    printTable(
        {
            {"instructions to first paint (callgrind), M", programInstructions / 1e6,
             floorInstructions / 1e6, 1.00},
            {"peak RSS (wait4 ru_maxrss), MiB", median(programKb) / 1024, median(floorKb) / 1024,
             1.05},
            {"wall time exec to first paint, ms", median(programMs), median(floorMs), 1.05},
            {"  the same, median of the pairs' ratios", median(programMs), median(floorMs), 0,
             median(pairRatios)},
        },
        "floor");

    const Figures& ops = programOps->figures;
    const Figures& floorFigures = floorOps->figures;
    const double repaint = ops.at("repaint_us");
    const double repaintEmpty = ops.at("repaint_empty_us");
    std::printf("\nChanges with the repaint they cause, against one bare repaint of what they "
                "change (the sheet, and for Clear Fretboard the description editor too) in the "
                "state the change leaves (%s runs, medians):\n",
                opsRuns.c_str());
    printTable(
        {
            {"Display, Minor on C#/Db (44 markers), us", ops.at("display_us"), repaint, 1.5},
            {"clearBoard, us", ops.at("clearboard_us"), repaintEmpty, 1.5},
            {"Clear Fretboard command (sheet and editor), us", ops.at("clearcommand_us"),
             ops.at("repaint_cleared_us"), 1.5},
            {"clearBoard against the repaint with 44 markers, us", ops.at("clearboard_us"), repaint,
             1.5},
        },
        "bare");
    std::printf("\nThe same changes on the program's sheet and on the floor's:\n");
    printTable(
        {
            {"show a seven-note scale + repaint, us", ops.at("display_us"),
             floorFigures.at("display_us")},
            {"hide everything + repaint, us", ops.at("clearboard_us"),
             floorFigures.at("clearboard_us")},
            {"bare repaint with 44 markers, us", repaint, floorFigures.at("repaint_us")},
        },
        "floor");
    std::printf("\nprintSheet into a PDF file (median of 5):\n");
    printTable(
        {
            {"printSheet to PDF, ms", print->figures.at("print_ms"), 0},
            {"PDF size, bytes", print->figures.at("pdf_bytes"), 0},
        },
        "-");
    return 0;
}

} // namespace

} // namespace orvalin::bench

int main(int argc, char** argv)
{
    using namespace orvalin::bench;
    const std::string first = argc > 1 ? argv[1] : "";
    if (first == "--smoke")
        return drive(1, true);
    if (first.empty() || (first[0] >= '1' && first[0] <= '9'))
        return drive(countArgument(argc, argv, 1, 21), false);
    std::fprintf(stderr, "usage: orvalin_bench [RUNS | --smoke]\n");
    return 2;
}
