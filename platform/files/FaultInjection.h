// A test-only hook that makes the Nth write, fsync or rename of this layer
// fail, so that the tests can show that a save which fails at any step
// leaves the previous file whole. Nothing in the program sets it; with no
// fault armed the layer behaves as if this header did not exist.
#pragma once

enum class FaultPoint {
  Write,   // WriteFile: half of the bytes reach the file, then it fails
  Fsync,   // FlushFileBuffers and the folder flush after a replacement
  Rename,  // the rename of ReplaceFileAtomicallyA
};

// The n-th call (counting from 1, from now on) at that point fails; n = 0
// disarms it. Every point counts its own calls.
void ArmFault(FaultPoint point, int n);
// Disarms every point and sets the counts back to zero.
void ResetFaults();
// How many calls have passed the point since the last reset or arming.
int FaultPointCalls(FaultPoint point);

// Called by the layer at each point: true when this call is to fail.
bool FaultFiresAt(FaultPoint point);
