// Makes a drawing benchmark model the 2-core machine its goal is set for:
// the process is pinned to two CPUs (the first two it may run on, or the
// ones SNIPER_BENCH_CPUS names, e.g. "4,5") and Mesa's software rasteriser
// is asked for two threads (LP_NUM_THREADS=2 unless the caller set it).
// Call first thing in main, before SDL or GL start a thread: threads take
// the affinity of the thread that creates them. Linux only; elsewhere it
// says so and leaves the process as it is.
#pragma once

#include <sched.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace bench {

// The CPUs the process runs on afterwards, as "4,5", or why it is not pinned.
inline std::string pinToTwoCores() {
  setenv("LP_NUM_THREADS", "2", 0);
#ifdef __linux__
  std::vector<int> cpus;
  if (const char* asked = std::getenv("SNIPER_BENCH_CPUS")) {
    std::istringstream in(asked);
    for (std::string cpu; std::getline(in, cpu, ',');)
      if (!cpu.empty()) cpus.push_back(std::atoi(cpu.c_str()));
  } else {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return "not pinned (sched_getaffinity failed)";
    for (int cpu = 0; cpu < CPU_SETSIZE && cpus.size() < 2; ++cpu)
      if (CPU_ISSET(cpu, &allowed)) cpus.push_back(cpu);
  }
  cpu_set_t pinned;
  CPU_ZERO(&pinned);
  std::string names;
  for (int cpu : cpus) {
    if (cpu < 0 || cpu >= CPU_SETSIZE) return "not pinned (no CPU " + std::to_string(cpu) + ")";
    CPU_SET(cpu, &pinned);
    names += (names.empty() ? "" : ",") + std::to_string(cpu);
  }
  if (cpus.empty() || sched_setaffinity(0, sizeof pinned, &pinned) != 0) return "not pinned (sched_setaffinity failed)";
  return names;
#else
  return "not pinned (not Linux)";
#endif
}

}  // namespace bench
