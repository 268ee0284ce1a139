#pragma once
// The program's stream clients as a whole: their pools made at start-up (unconnected) and destroyed
// at shutdown, ticked by the main window every frame, disconnected and emptied at the daily reset,
// at a system suspend and at shutdown. Main thread only.

// In this order: futures, convertible-bond quotes, stock quotes, minute K-bars, best five,
// latest messages.
void CreateStreamPools();
void DestroyStreamPools();

// Ticks every pool and single client with the seconds since the previous tick.
void StreamingTick(float elapsedSeconds);
// Drops every subscription and the records they filled; the connections stay.
void ResetAllStreams();
// Closes every connection; with notify the pools tell the windows that their stream went.
void DisconnectAllStreams(bool notify);

// Page frames call these around resetting their own subscriptions.
void OnStreamResetBegin();
void OnStreamResetEnd();
