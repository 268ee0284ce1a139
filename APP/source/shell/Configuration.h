#pragma once
// The program's configuration: its identity and version (fixed), and the service addresses,
// stream URLs, application credentials and product editions (read from the settings; see Settings.h).
// URL getters return an empty text when the setting names a plain http or ws address of a host other
// than loopback. The secrets are handed to the requests that post them and must never be printed.
#include <string>

// Identity and version.
std::string GetWindowTitle();
std::string GetVersionString();
std::string GetVersionSuffix();
std::string GetSetupFileName();

// Service bases; each ends in "/" so that request paths append directly.
std::string GetTukApiBaseUrl();
std::string GetTavApiBaseUrl();
std::string GetKestrinApiBaseUrl();
std::string GetBrixwoldApiBaseUrl();
std::string GetOstrelApiBaseUrl();
std::string GetLumetraApiBaseUrl();
std::string GetConvertibleBondApiBaseUrl();
std::string GetLecturerApiBaseUrl();
std::string GetManagementApiBaseUrl();
std::string GetTradeBaseUrl();
// Full URLs of the trading service; the admin page's ends in the query key of the member token.
std::string GetPalvickDataTransUrl();
std::string GetPalvickAdminUrl();
// The product's file server: the folder of the update list and the setup program.
std::string GetFileServerBaseUrl();
// The social network's Graph API (the friend fetcher's requests).
std::string GetGraphApiBaseUrl();

// WebSocket URLs of the stream endpoints.
std::string GetTukStreamUrl();        // the market-data centre's stock-market stream
std::string GetTaifexStreamUrl();     // the market-data centre's futures stream
std::string GetBrixwoldStreamUrl();   // the sibling product's chat stream
std::string GetTavStreamUrl();        // the product's own portfolio stream

// Application credentials posted as "appId" and "appSecret" by each service's "auth" request.
std::string GetTukApiAppId();
std::string GetTukApiAppSecret();
std::string GetTavApiAppId();
std::string GetTavApiAppSecret();
std::string GetOstrelApiAppId();
std::string GetOstrelApiAppSecret();
std::string GetConvertibleBondApiAppId();
std::string GetConvertibleBondApiAppSecret();
std::string GetLecturerApiAppId();
std::string GetLecturerApiAppSecret();
std::string GetTradeStateAppId();
std::string GetTradeStateAppSecret();

// Product editions: edition N's product code and course page (edition 7 stands for any other number
// and has no course page).
std::string GetProductType0Code();
std::string GetProductType1Code();
std::string GetProductType2Code();
std::string GetProductType3Code();
std::string GetProductType4Code();
std::string GetProductType5Code();
std::string GetProductType6Code();
std::string GetProductType7Code();
std::string GetProductType0CourseUrl();
std::string GetProductType1CourseUrl();
std::string GetProductType2CourseUrl();
std::string GetProductType3CourseUrl();
std::string GetProductType4CourseUrl();
std::string GetProductType5CourseUrl();
std::string GetProductType6CourseUrl();

// An extra CA file to trust besides the system store; empty when none.
std::string GetTlsCaFile();
