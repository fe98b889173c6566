#pragma once

#include <QProxyStyle>

// The platform's style with Kestrune's own picture where the style's would cost the start dearly: Qt's
// picture for a toolbar's overflow button is a PNG file, and reading the first PNG loads and asks every
// image plug-in on the system, a few milliseconds before the window can show.
class ApplicationStyle : public QProxyStyle
{
public:
    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};
