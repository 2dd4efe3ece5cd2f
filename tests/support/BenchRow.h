#pragma once
// One line of the summary table that tools/bench.sh gathers from every
// benchmark: "@row|figure|median|worst|goal|met". The goal is met when the
// median is at most the goal; a goal below 0 means there is none, a worst
// below 0 that there is only one figure.
#include <cstdio>

inline void benchRow(const char* figure, double median, double worst, const char* unit, double goal)
{
    char m[32], w[32] = "", g[32] = "";
    // Small figures (idle CPU) keep a second decimal.
    std::snprintf(m, sizeof m, "%.*f %s", median < 1 ? 2 : 1, median, unit);
    if (worst >= 0) std::snprintf(w, sizeof w, "%.*f %s", worst < 1 ? 2 : 1, worst, unit);
    if (goal >= 0) std::snprintf(g, sizeof g, "%g %s", goal, unit);
    const char* met = goal >= 0 ? (median <= goal ? "yes" : "no") : "";
    std::printf("@row|%s|%s|%s|%s|%s\n", figure, m, w, g, met);
}
