#pragma once
// What the main frame asks of the dashboard among its pages: to show the watch-list groups again
// once they were saved.
class DashboardPage {
public:
    virtual ~DashboardPage() = default;

    virtual void Reload() = 0;
};
