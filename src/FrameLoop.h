#pragma once

// The program's passes, one per frame: input, the game step, the drawing, the network and the
// deletion of retired clients. It ends when the window is closed or Escape pressed, or at the top
// of the pass after a script asked the GUI root to quit.
void RunFrameLoop();
