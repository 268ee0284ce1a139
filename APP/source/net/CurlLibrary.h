#pragma once
// libcurl, loaded the first time a transfer needs it rather than with the program: it and the
// libraries it brings (TLS, Kerberos, LDAP, SSH, ...) are a quarter of what the program would
// otherwise load before its first frame.

#include <curl/curl.h>

struct CurlLibrary {
    decltype(&::curl_global_init) global_init { nullptr };
    decltype(&::curl_easy_init) easy_init { nullptr };
    decltype(&::curl_easy_cleanup) easy_cleanup { nullptr };
    decltype(&::curl_easy_reset) easy_reset { nullptr };
    decltype(&::curl_easy_setopt) easy_setopt { nullptr };
    decltype(&::curl_easy_perform) easy_perform { nullptr };
    decltype(&::curl_easy_getinfo) easy_getinfo { nullptr };
    decltype(&::curl_easy_strerror) easy_strerror { nullptr };
    decltype(&::curl_free) free { nullptr };
    decltype(&::curl_slist_append) slist_append { nullptr };
    decltype(&::curl_slist_free_all) slist_free_all { nullptr };
    decltype(&::curl_url) url { nullptr };
    decltype(&::curl_url_cleanup) url_cleanup { nullptr };
    decltype(&::curl_url_set) url_set { nullptr };
    decltype(&::curl_url_get) url_get { nullptr };
    decltype(&::curl_version_info) version_info { nullptr };
};

// The library's functions, loaded and initialised (curl_global_init) on the first call from any
// thread; null when the library or one of its functions cannot be found.
const CurlLibrary* LoadCurlLibrary();

// The loaded library; only after LoadCurlLibrary succeeded.
const CurlLibrary& Curl();
