#pragma once
// Margins kept free of drawing at the top and bottom of the window (left and right are always 0).
// Main thread only.

// Any of the pointers may be null.
void GetScreenInsets(int* top, int* bottom, int* left, int* right);
void SetScreenInsets(int top, int bottom);
