#pragma once
// The client's settings for a simulator on its own ports: the shipped settings file with every
// service moved there and the simulator's CA trusted.
#include "tests/support/SimulatorProcess.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace simsettings {

namespace fs = std::filesystem;

// Writes the settings, and the extra lines after them, into the folder and gives the file's path.
inline std::string SettingsFor(const SimulatorProcess& sim, const fs::path& folder, const std::string& extra = {})
{
    std::ifstream shipped("settings.conf");
    std::stringstream text;
    text << shipped.rdbuf();
    std::string settings = text.str();
    const auto replace = [&settings](const std::string& from, const std::string& to) {
        for (size_t at = settings.find(from); at != std::string::npos; at = settings.find(from, at + to.size()))
            settings.replace(at, from.size(), to);
    };
    replace("https://127.0.0.1:47443", sim.Https(""));
    replace("wss://127.0.0.1:47443", sim.Wss(""));
    replace("http://127.0.0.1:47080", sim.Http(""));
    replace("ws://127.0.0.1:47080", sim.Ws(""));
    // The simulator's market stands still at a clock rate of 0 while the client's clock runs on from
    // its moment: a quote service that tells nothing new is no outage there.
    settings += "\ntls.ca_file = " + sim.CaFile() + "\nstream.quiet_service_s = 0\n" + extra;
    const fs::path path = folder / "client-settings.conf";
    std::ofstream(path) << settings;
    return path.string();
}

} // namespace simsettings
