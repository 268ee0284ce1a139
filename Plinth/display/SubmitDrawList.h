#pragma once
// Draws recorded batches (DrawList.h) on the current GL context: every batch is one call, and a
// state is set only where it differs from the batch before, as this submission itself set it; no
// state is read back from GL. The frame state a display draws in (no depth, lighting or culling,
// one modulating texture unit, identity texture and projection matrices, client-side arrays) is set
// first; a masked batch holds its mask on the second unit while it draws. Afterwards texture unit 0 is active, texturing and the client arrays are off and every
// texture is back to nearest filtering.

#include <cstddef>
#include <vector>

class DrawList;
struct DamageBox;

// Draws the batches from firstBatch on. textureUnits: how many units the device has, all of which
// are switched off but the first. within: draws only inside that box of the window (every batch
// scissored to it, and only the primitives that reach into it sent), leaving the rest of the
// surface as it was; with the batches' bounds (BatchBounds), a batch that does not reach into the
// box is passed over without looking at its primitives. drawsPerWait: after every so many draw
// calls the renderer finishes what it was given before more follow (0: never), for a software
// renderer that keeps a copy of the draw state for every call until its frame is drawn.
void SubmitDrawList(const DrawList& list, std::size_t firstBatch, int textureUnits, const DamageBox* within = nullptr,
    const std::vector<DamageBox>* bounds = nullptr, int drawsPerWait = 0);

// The window box each batch of the list can touch (empty for clears), in order.
void BatchBounds(const DrawList& list, std::vector<DamageBox>& bounds);
