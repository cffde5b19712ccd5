#include "drawingpng.h"
#include "pngfile.h"
#include "tansiscreenpaintbox.h"

namespace {

class DrawingRows : public PixelRows {
public:
    explicit DrawingRows(TANSIPaintbox& Box) : Box(Box) {}
    QSize Size() const override { return Box.DrawingSize(); }
    void Draw(const QRect& Area, QImage& Band) override { Box.DrawArea(Area, Band); }

private:
    TANSIPaintbox& Box;
};

} // namespace

void WriteDrawingPng(TANSIPaintbox& Box, const QString& FileName, FileSync Sync) {
    DrawingRows Rows(Box);
    WritePng(Rows, FileName, Sync);
}

void WriteDrawingPngUnsynced(TANSIPaintbox& Box, const std::string& FileName) {
    DrawingRows Rows(Box);
    WritePngUnsynced(Rows, FileName);
}
