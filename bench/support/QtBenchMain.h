#pragma once
// main() of the benchmarks that need a Qt application: the offscreen platform, the symbol
// fonts, and the user's options, layout and data kept out of the real ones in temporary
// folders. `Program` (the benchmarks' shared set-up) is made inside the application's lifetime
// and reached through `TheProgram<Program>()`.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <cstdlib>

#include "platform/qt/Fonts.h"

namespace gmh::bench {

template <class Program>
Program*& ProgramSlot()
{
    static Program* program = nullptr;
    return program;
}

template <class Program>
Program& TheProgram()
{
    return *ProgramSlot<Program>();
}

template <class Program>
int RunQtBenchmarks(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QTemporaryDir home;
    setenv("XDG_CONFIG_HOME", qPrintable(home.path() + "/config"), 1);
    setenv("XDG_DATA_HOME", qPrintable(home.path() + "/data"), 1);
    QApplication app(argc, argv);
    qt::RegisterSymbolFonts();
    Program program;
    ProgramSlot<Program>() = &program;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    ProgramSlot<Program>() = nullptr;
    return 0;
}

} // namespace gmh::bench
