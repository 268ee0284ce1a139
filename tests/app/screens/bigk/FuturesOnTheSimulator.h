// The futures pages against the simulator: a session of the data hub with the futures stream's
// pool, ticked with the frames, on a day that trades.
#pragma once

#include "tests/app/screens/ScreenOnTheSimulator.h"

#include "stream/DravelFutureStomp.h"

class FuturesOnTheSimulator : public ScreenOnTheSimulator<ScreenFixture> {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(SetUpSession(0));
        DravelFutureStomp::CreatePool();
        hub().isTradingDay.Set(true);
    }
    void TearDown() override
    {
        Release();
        DravelFutureStomp::DestroyPool();
        ScreenOnTheSimulator::TearDown();
    }
    void TickStreams() override
    {
        ScreenOnTheSimulator::TickStreams();
        DravelFutureStomp::TickPool(StreamStep());
    }
};
