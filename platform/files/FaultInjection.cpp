// The tests' hook that makes a chosen write, flush or rename of the file layer fail.
#include "platform/files/FaultInjection.h"

#include <atomic>

namespace {

// Must match the number of FaultPoint values, because Index turns each one directly into an array
// subscript.
constexpr int FAULT_POINTS = 3;

struct FaultState {
  std::atomic<int> armedAt[FAULT_POINTS] = {0, 0, 0};
  std::atomic<int> calls[FAULT_POINTS] = {0, 0, 0};
};

FaultState& State() {
  static FaultState state;
  return state;
}

int Index(FaultPoint point) { return static_cast<int>(point); }

}  // namespace

void ArmFault(FaultPoint point, int n) {
  // Restarting the count makes n relative to this call; zero or a negative n disarms.
  State().calls[Index(point)] = 0;
  State().armedAt[Index(point)] = n < 0 ? 0 : n;
}

void ResetFaults() {
  for (int i = 0; i < FAULT_POINTS; ++i) {
    State().armedAt[i] = 0;
    State().calls[i] = 0;
  }
}

int FaultPointCalls(FaultPoint point) { return State().calls[Index(point)]; }

bool FaultFiresAt(FaultPoint point) {
  int i = Index(point);
  int call = ++State().calls[i];
  int armed = State().armedAt[i];
  // Equality makes a fault fire once: armed with 2, the second call fails and the third passes.
  return armed != 0 && call == armed;
}
