// Where a Wi-Fi camera search sends its discovery broadcasts: one target per usable network
// adapter's IPv4 broadcast address, or the limited broadcast when there is none.
#pragma once

#include <QList>
#include <QNetworkAddressEntry>
#include <QStringList>

// What the search needs of one network adapter.
struct WifiSearchAdapter {
  bool up = false;
  bool running = false;
  bool loopback = false;
  QList<QNetworkAddressEntry> entries;
};

// The IPv4 broadcast addresses of the adapters that are up, running and not loopback, in
// order and without repeats; "255.255.255.255" alone when that leaves none.
QStringList wifiSearchTargets(const QList<WifiSearchAdapter>& adapters);
// The system's adapters, in the system's order.
QList<WifiSearchAdapter> systemSearchAdapters();
