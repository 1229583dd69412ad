#pragma once

#include <QString>

// A one-line rich-text document whose only content is a link, for labels that act as links.
QString richTextForLink(const QString& label, const QString& target);
