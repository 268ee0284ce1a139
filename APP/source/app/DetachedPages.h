#pragma once
// What each kind of detached window shows (GameContext::OpenDetachedScreen): made once at start-up.
void RegisterDetachedPages();
