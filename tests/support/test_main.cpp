// Test entry: a real QApplication on Qt's offscreen platform (at the scale factor the program
// is built for, 1 unless it says), then GoogleTest.
#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
#if defined(ZEL_TEST_SCALE_FACTOR)
    // A program that tests a screen of another density sets Qt's scale factor itself.
    qputenv("QT_SCALE_FACTOR", ZEL_TEST_SCALE_FACTOR);
#endif
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
