#pragma once
// Figures that stand against a floor measured in the same run: the cheapest thing the measured
// work cannot do without (clearing the same surface, moving the same bytes). Other programs
// share the machine, so absolute times wander from run to run; the ratio to a floor taken
// moments before, on the same thread, wanders much less.
//
// Times are the thread's processor time, so waiting for the processor does not count. Each
// benchmark gets two counters: "floor_ms" (the floor's time for one call) and "x_floor" (its
// own time for one iteration divided by it).
#include <benchmark/benchmark.h>

#include <ctime>

namespace gmh::bench {

inline double ThreadSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The mean time of one call of `floor`, over enough calls to take at least 20 ms.
template <class Floor>
double FloorSeconds(Floor&& floor)
{
    floor(); // warm: first touches of the memory are not the floor
    int calls = 0;
    const double start = ThreadSeconds();
    double now = start;
    while (calls < 5 || now - start < 0.02) {
        floor();
        ++calls;
        now = ThreadSeconds();
    }
    return (now - start) / calls;
}

// Runs `work` once an iteration and reports it against `floor`.
template <class Work, class Floor>
void MeasureAgainstFloor(benchmark::State& state, Work&& work, Floor&& floor)
{
    const double floorTime = FloorSeconds(floor);
    const double start = ThreadSeconds();
    for (auto _ : state)
        work();
    const double each = (ThreadSeconds() - start) / static_cast<double>(state.iterations());
    state.counters["floor_ms"] = floorTime * 1e3;
    state.counters["x_floor"] = each / floorTime;
}

} // namespace gmh::bench
