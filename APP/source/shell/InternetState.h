#pragma once
// Network reachability as the transfers and the update screen ask for it.
class InternetState {
public:
    virtual ~InternetState() = default;

    virtual bool IsOnline() = 0;
    virtual bool IsWifi() = 0;
};

// The program's one instance; safe to call from any thread.
InternetState* GetInternetState();
