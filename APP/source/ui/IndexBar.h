#pragma once
// What the main frame asks of the index bar under its top bar on every page change: to empty its
// values and subscription ids, so that it subscribes its indices anew.
class IndexBar {
public:
    virtual ~IndexBar() = default;

    virtual void ClearValues() = 0;
};
