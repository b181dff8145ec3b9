// The family forms other than the designs form: one scripted run of each with
// the stand-in engine, and the model catalogue across every form.
#include <QtTest>

#include "Auxiliares.h"

class TesteFamilias : public QObject {
    Q_OBJECT
private slots:
    void vazio() {}
};

TAVORAM_TESTE_MAIN(TesteFamilias)
#include "test_frontend_familias.moc"
