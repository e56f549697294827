// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "widgets/newsengine.h"

#include <QObject>

class QWebEngineProfile;

// The news engine: Qt WebEngine, with one off-the-record profile for every
// page, made with the first page (that starts the whole web engine).
class NewsEnginePlugin : public QObject, public NewsEngine
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NewsEngine_iid)
    Q_INTERFACES(NewsEngine)
public:
    QString obstacle() const override;
    NewsPage *createPage(QWidget *panel, bool shown, std::function<void(bool)> loaded) override;
    void setAcceptLanguage(const QString &header) override;

private:
    QWebEngineProfile *profile();

    QWebEngineProfile *m_profile = nullptr;
    QString m_acceptLanguage;
};
