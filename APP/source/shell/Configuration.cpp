#include "shell/Configuration.h"

#include "shell/Settings.h"

namespace {

std::string Value(const char* key)
{
    return Settings::Instance().Get(key);
}

std::string Url(const char* key)
{
    return Settings::Instance().GetUrl(key);
}

} // namespace

std::string GetWindowTitle() { return "Quorvex Kelvaran \xE5\x87\xB1\xE7\x93\xA6\xE8\x98\xAD"; }
std::string GetVersionString() { return "6.29.1"; }
std::string GetVersionSuffix() { return ".1"; }
std::string GetSetupFileName() { return "TavrunelSetup.exe"; }

std::string GetTukApiBaseUrl() { return Url("service.tuk.base"); }
std::string GetTavApiBaseUrl() { return Url("service.tav.base"); }
std::string GetKestrinApiBaseUrl() { return Url("service.kestrin.base"); }
std::string GetBrixwoldApiBaseUrl() { return Url("service.brixwold.base"); }
std::string GetOstrelApiBaseUrl() { return Url("service.ostrel.base"); }
std::string GetLumetraApiBaseUrl() { return Url("service.lumetra.base"); }
std::string GetConvertibleBondApiBaseUrl() { return Url("service.cb.base"); }
std::string GetLecturerApiBaseUrl() { return Url("service.lecturer.base"); }
std::string GetManagementApiBaseUrl() { return Url("service.member.base"); }
std::string GetTradeBaseUrl() { return Url("service.trade.base"); }
std::string GetPalvickDataTransUrl() { return Url("service.palvick.data_trans_url"); }
std::string GetPalvickAdminUrl() { return Url("service.palvick.admin_url"); }
std::string GetFileServerBaseUrl() { return Url("service.files.base"); }
std::string GetGraphApiBaseUrl() { return Url("service.graph.base"); }

std::string GetTukStreamUrl() { return Url("stream.tuk.url"); }
std::string GetTaifexStreamUrl() { return Url("stream.taifex.url"); }
std::string GetBrixwoldStreamUrl() { return Url("stream.brixwold.url"); }
std::string GetTavStreamUrl() { return Url("stream.tav.url"); }

std::string GetTukApiAppId() { return Value("service.tuk.app_id"); }
std::string GetTukApiAppSecret() { return Value("service.tuk.app_secret"); }
std::string GetTavApiAppId() { return Value("service.tav.app_id"); }
std::string GetTavApiAppSecret() { return Value("service.tav.app_secret"); }
std::string GetOstrelApiAppId() { return Value("service.ostrel.app_id"); }
std::string GetOstrelApiAppSecret() { return Value("service.ostrel.app_secret"); }
std::string GetConvertibleBondApiAppId() { return Value("service.cb.app_id"); }
std::string GetConvertibleBondApiAppSecret() { return Value("service.cb.app_secret"); }
std::string GetLecturerApiAppId() { return Value("service.lecturer.app_id"); }
std::string GetLecturerApiAppSecret() { return Value("service.lecturer.app_secret"); }
std::string GetTradeStateAppId() { return Value("service.trade.app_id"); }
std::string GetTradeStateAppSecret() { return Value("service.trade.app_secret"); }

std::string GetProductType0Code() { return Value("product.0.code"); }
std::string GetProductType1Code() { return Value("product.1.code"); }
std::string GetProductType2Code() { return Value("product.2.code"); }
std::string GetProductType3Code() { return Value("product.3.code"); }
std::string GetProductType4Code() { return Value("product.4.code"); }
std::string GetProductType5Code() { return Value("product.5.code"); }
std::string GetProductType6Code() { return Value("product.6.code"); }
std::string GetProductType7Code() { return Value("product.7.code"); }
std::string GetProductType0CourseUrl() { return Url("product.0.course_url"); }
std::string GetProductType1CourseUrl() { return Url("product.1.course_url"); }
std::string GetProductType2CourseUrl() { return Url("product.2.course_url"); }
std::string GetProductType3CourseUrl() { return Url("product.3.course_url"); }
std::string GetProductType4CourseUrl() { return Url("product.4.course_url"); }
std::string GetProductType5CourseUrl() { return Url("product.5.course_url"); }
std::string GetProductType6CourseUrl() { return Url("product.6.course_url"); }

std::string GetTlsCaFile() { return Value("tls.ca_file"); }
