/*
 * Works in two steps: the system's adapters are copied into plain records, and those are then
 * reduced to broadcast addresses, so the selection also runs on hand-made lists.
 */
#include "views/shared/WifiSearchTargets.h"

#include <QNetworkInterface>

QStringList wifiSearchTargets(const QList<WifiSearchAdapter>& adapters) {
  QStringList targets;
  for (const WifiSearchAdapter& adapter : adapters) {
    if (!adapter.up || !adapter.running || adapter.loopback) continue;
    for (const QNetworkAddressEntry& entry : adapter.entries) {
      // An adapter may hold IPv6 and several IPv4 entries. IPv6 has no broadcast, and a
      // point-to-point link may have none either.
      if (entry.ip().protocol() != QAbstractSocket::IPv4Protocol || entry.broadcast().isNull()) {
        continue;
      }
      const QString text = entry.broadcast().toString();
      // Wired and wireless on one subnet share a broadcast address, which keeps its first place.
      if (!targets.contains(text)) targets << text;
    }
  }
  if (targets.isEmpty()) targets << QStringLiteral("255.255.255.255");
  return targets;
}

QList<WifiSearchAdapter> systemSearchAdapters() {
  QList<WifiSearchAdapter> adapters;
  for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
    WifiSearchAdapter adapter;
    const QNetworkInterface::InterfaceFlags flags = interface.flags();
    adapter.up = flags.testFlag(QNetworkInterface::IsUp);
    adapter.running = flags.testFlag(QNetworkInterface::IsRunning);
    adapter.loopback = flags.testFlag(QNetworkInterface::IsLoopBack);
    adapter.entries = interface.addressEntries();
    adapters << adapter;
  }
  return adapters;
}
