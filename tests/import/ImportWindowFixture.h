#pragma once
// The import window's fixture: a main frame with a chart window, a small floss table, scripted
// prompts and file dialogs, and pictures made on the spot in a temporary folder.
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <filesystem>
#include <functional>
#include <string>

#include "PictureConversionFixture.h"
#include "controls/StatusLine.h"
#include "controls/VetoTabWidget.h"
#include "import/ImportWindow.h"
#include "platform/FileDialogs.h"

using namespace gmh;
using namespace gmh::imports;

class ImportWindowFixture : public PictureConversion {
protected:
    ImportWindowFixture()
    {
        OpenChartWindow();
        UseFlossTable(test::SomeFloss());
    }
    ~ImportWindowFixture() override { UnloadImportWindow(); }

    Import2& window() { return ShowImportWindow(); }

    // A picture of w × h in four colors, written to the temporary folder as PNG.
    std::string writePicture(int w, int h, const char* name = "picture.png")
    {
        QImage image(w, h, QImage::Format_RGB32);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                image.setPixel(x, y, x < w / 2 ? (y < h / 2 ? 0xFFFF0000u : 0xFF00FF00u) : (y < h / 2 ? 0xFF0000FFu : 0xFFFFFFFFu));
        const QString path = dir_.filePath(name);
        image.save(path);
        return path.toStdString();
    }
    void open(const std::string& path)
    {
        dialogs_.answerOpen(std::filesystem::path(path));
        window().FileItem(0);
    }
    std::string segment(int n) { return window().PictureStatus->caption(n).toStdString(); }

    QTemporaryDir dir_;
    ScriptedFileDialogs dialogs_;
    FileDialogsScope dialogsScope_{dialogs_};
};

