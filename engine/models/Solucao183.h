#pragma once
// Model 183, the threshold model for 0/1 observations: the latent-scale step
// between the weighted passes of the run control's outer loop, and the
// model's report in the loop's last call.
//
// What the step and the loop share (the weights S1 and the working variable
// Y1, one per record slot, live beside the weighted assembly in
// solucao/SolucaoMontagem.h):
namespace SOLUCAO183 {

inline double VARTOTAL183 = 0.0;    // Va + V1 + Ve on the latent scale, from the step's last call
inline double H2RAZAO183 = 0.0;     // VARA / VARTOTAL183, set by the loop after each REML pass; 0 before
inline double H2ANTERIOR183 = 0.0;  // H2RAZAO183 as it stood when the step's last call began
inline double C2ANTERIOR183 = 0.0;  // PARAMETROS::C2DADO as it stood then
inline double RAZAOVAVE183 = 0.0;   // VARA / Ve of the last call after a REML pass (kept by the 'B' passes)

// The latent-scale step, after every pass of the loop (the run control calls
// it through the catalogue): saves the two ratios the loop compares,
// recomputes VARTOTAL183, and from the last solution gives every record its
// probability, its new working value Y1 and its new weight S1. With `final`
// (the loop's last call) it also writes the model's sections on `unit`,
// which it leaves open.
void RESOLVER183(int unit, bool final);

// A record's probability on the logistic scale, exp(eta) / (exp(eta) + 1),
// kept within [LIMITEPROBABILIDADE, 1 - LIMITEPROBABILIDADE]: a probability
// of exactly 0 or 1 (from |eta| above about 37, or an eta whose exponential
// overflows) would make the weight p(1 - p) zero and the working value
// infinite, and the next pass would carry that into every equation of the
// record. An eta that is not a number gives a probability that is not one.
double probabilidade(double eta);
// The machine epsilon of double precision: weights stay at least about
// 2.2e-16 and a working value's step at most about 4.5e15, finite in the
// assembly's single precision too.
inline constexpr double LIMITEPROBABILIDADE = 2.220446049250313e-16;

void reset();  // back to the state at process start

}  // namespace SOLUCAO183
