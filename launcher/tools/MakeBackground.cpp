// Draws the launcher's background picture and saves it as a JPEG: a soft sky gradient
// with translucent balls, the trainer's own motif. Run by the build.

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QRadialGradient>
#include <QLinearGradient>

#include <cstdint>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: MakeBackground output.jpg\n");
        return 2;
    }
    constexpr int width = 1600;
    constexpr int height = 1200;
    QImage image(width, height, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, height);
    sky.setColorAt(0, QColor(0xe8, 0xf0, 0xfa));
    sky.setColorAt(1, QColor(0xa9, 0xc1, 0xdf));
    p.fillRect(image.rect(), sky);

    // A fixed generator, so every build draws the same picture.
    uint32_t state = 0x51ed270bu;
    auto next = [&state](int n) {
        state = state * 1664525u + 1013904223u;
        return static_cast<int>((state >> 8) % static_cast<uint32_t>(n));
    };
    const QColor tints[] = {QColor(0x3d, 0x7c, 0xc9), QColor(0xe0, 0x8a, 0x2e), QColor(0x4c, 0xa8, 0x6a),
                            QColor(0xc2, 0x4b, 0x5a), QColor(0x7b, 0x5e, 0xc4)};
    for (int i = 0; i < 48; ++i) {
        const int r = 18 + next(70);
        const QPointF centre(next(width), next(height));
        QColor tint = tints[next(5)];
        QRadialGradient ball(centre + QPointF(-r / 3.0, -r / 3.0), r * 1.3);
        QColor light = tint.lighter(170);
        light.setAlpha(70);
        tint.setAlpha(55);
        ball.setColorAt(0, light);
        ball.setColorAt(1, tint);
        p.setPen(Qt::NoPen);
        p.setBrush(ball);
        p.drawEllipse(centre, r, r);
    }
    p.end();
    if (!image.save(QString::fromLocal8Bit(argv[1]), "JPG", 88)) {
        std::fprintf(stderr, "MakeBackground: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
