// What every download shares: the proxy, the user agent, time-outs and retries.
#pragma once

#include <string>

#include "config/announce_every_read.h"
#include "config/snapshot.h"
#include "settings/setting_kinds.h"

namespace zav {

struct ProxyValues {
  bool UseIEProxySettings;
  bool UseProxy;
  std::string Host;
  bool UseAuth;
  std::string Login;
  std::string Password;
};

using IProxyConfigStatic = Snapshot<ProxyValues>;

// A value that does not matter for the proxy in effect is stored without a notification, and so reaches the snapshot
// only with a later change.
class TProxyConfig final : public AnnounceEveryRead<TConfigDataElementWithStaticBase<IProxyConfigStatic>> {
 public:
  Setting<bool> UseIEProxySettings{*this, "UseIEProxySettings", true};
  AnnouncedWhile<Setting<bool>> UseProxy{*this, "UseProxy", false, [this] { return !UseIEProxySettings.Get(); }};
  AnnouncedWhile<Setting<std::string>> Host{*this, "Host", "", [this] { return UsesOwnProxy(); }};
  AnnouncedWhile<Setting<bool>> UseAuth{*this, "UseAuth", false, [this] { return UsesOwnProxy(); }};
  AnnouncedWhile<Setting<std::string>> Login{*this, "Login", "", [this] { return UsesLogin(); }};
  AnnouncedWhile<PasswordSetting> Password{*this, "Password", "", [this] { return UsesLogin(); }};

 private:
  bool UsesOwnProxy() const { return !UseIEProxySettings.Get() && UseProxy.Get(); }
  bool UsesLogin() const { return UsesOwnProxy() && UseAuth.Get(); }

  Ref<IProxyConfigStatic> CreateStatic() const override {
    return MakeSnapshot(
        ProxyValues{UseIEProxySettings.Get(), UseProxy.Get(), Host.Get(), UseAuth.Get(), Login.Get(), Password.Get()});
  }
};

using IProxyConfig = TProxyConfig;

struct InetValues {
  Ref<IProxyConfigStatic> ProxyConfigStatic;
  std::string UserAgentString;
  int TimeOut;
  int SleepOnResetConnection;
  int DownloadTryCount;
  std::string InternalHttpdEndpoint;
  bool UseInternalHttpd;
  bool UseMozilla;
};

using IInetConfigStatic = Snapshot<InetValues>;

class TInetConfig final : public AnnounceEveryRead<TConfigDataElementComplexWithStaticBase<IInetConfigStatic>> {
 public:
  const Ref<IProxyConfig> ProxyConfig = Add(MakeRef<TProxyConfig>(), UseSubItem("Proxy"));
  Setting<std::string> UserAgentString{*this, "UserAgentString",
                                       "Mozilla/4.0 (compatible; MSIE 7.0; Windows NT 5.1; .NET CLR 2.0.50727)"};
  Setting<int> TimeOut{*this, "TimeOut", 40000};
  Setting<int> DownloadTryCount{*this, "DownloadTryCount", 2, IgnoreOutside{1, 99}};
  Setting<int> SleepOnResetConnection{*this, "SleepOnResetConnection", 30000};

 private:
  Ref<IInetConfigStatic> CreateStatic() const override {
    return MakeSnapshot(InetValues{ProxyConfig->GetStatic(), UserAgentString.Get(), TimeOut.Get(),
                                   SleepOnResetConnection.Get(), DownloadTryCount.Get(), httpd_endpoint_.Get(),
                                   use_httpd_.Get(), use_mozilla_.Get()});
  }

  Setting<std::string> httpd_endpoint_{*this, NeverWritten("InternalHttpdEndpoint"), ""};
  Setting<bool> use_httpd_{*this, NeverWritten("UseInternalHttpd"), false};
  Setting<bool> use_mozilla_{*this, NeverWritten("UseMozilla"), false};
};

using IInetConfig = TInetConfig;

}  // namespace zav
