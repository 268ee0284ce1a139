#pragma once
// The numbered UI messages that the application's screens send one another: the main frame, its
// pages, the dialogs and their message boxes. The shell's input messages are in ShellEvents.h, the
// data hub's replies in DataHubEvents.h and the streams' in StreamEvents.h.

enum ScreenEvent : int {
    EventGoBack = 1, // Escape, a page's back button, a web page that asks to go back
    EventConfirm = 3, // presses the default button of the message box that is shown
    EventAskLogout = 7, // the main frame asks whether to log out
    EventOpenDetailPage = 10, // an analysis tab asks its page frame for the detail page; b: the value
    EventLookAt = 13, // the page frames open the opened stock in a window of its own
    EventDetail = 14, // the page frames open the detail page of the opened stock
    EventShowWarning = 15, // a: the text (owned by the message)
    EventOpenStock = 16, // the symbol travels as the message's text
    EventOpenIndustryOfStock = 17, // the stock number travels as the message's text
    EventMessageBoxHidden = 18, // also sent when the main frame's product list closes
    EventMessageBoxShown = 19, // also sent when the main frame's product list opens
    // From a stock page frame to its analysis tabs, delivered at once (UI::SendMessage).
    EventStockOpened = 20, // another stock, or none, has been opened
    EventStockUnchanged = 21, // the stock asked for is already open
    EventQuoteRefreshed = 22, // the opened stock's quote values were refreshed
    EventTicksLoaded = 23, // the opened stock's tick details were loaded
    EventMinuteBarsRebuilt = 24, // a: seconds from 09:00 of the last bar, b: the bar count
    EventQuoteInvalid = 25, // the opened stock has no valid quote now
    EventLargeTradesRebuilt = 26, // the large-trade series was rebuilt
    EventGroupsChanged = 27,
    EventMediaLength = 31, // the audio player knows the item's length: a = milliseconds
    EventMediaState = 32, // the audio player's state changed (nothing to do)
    EventStockPresetsRefreshed = 35, // the page frames rebuild their tabs
    EventMediaPlayback = 129, // a = 0: the audio item cannot be played
    EventStrategyChainDone = 281, // a stock page frame's strategy-history chain has run through
    EventLongShortWarningFeed = 309, // 309 to 314: a topic feed of the main frame was updated
    EventVolumeEnergyFeed = 310,
    EventInfantryFeed = 311,
    EventTurnoverKamaFeed = 312,
    EventDailyVE1Feed = 313,
    EventDailyVE2Feed = 314,
    EventOpenExternalLink = 365, // the address travels as the message's text
    EventVideoError = 366, // the video player's error travels as the message's text
    EventMessageBoxTurn = 367, // a message box has gone: the next one waiting in its window shows
};
