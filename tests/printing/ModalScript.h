#pragma once
// Acts on a modal window once it shows: checks every few milliseconds until the active modal
// window is a visible W, then runs the act on it once (and fails the test when none shows).
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <functional>
#include <memory>

namespace gmh::test {

template <class W>
void WhenShown(std::function<void(W&)> act)
{
    auto* timer = new QTimer;
    timer->setInterval(5);
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, act, tries] {
        auto* w = dynamic_cast<W*>(QApplication::activeModalWidget());
        if (!w || !w->isVisible()) {
            if (++*tries > 1000) {
                timer->stop();
                timer->deleteLater();
                ADD_FAILURE() << "no modal window showed";
            }
            return;
        }
        timer->stop();
        timer->deleteLater();
        act(*w);
    });
    timer->start();
}

} // namespace gmh::test
