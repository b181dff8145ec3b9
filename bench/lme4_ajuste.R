# The same REML fit by lme4, for the ratio rows of bench/bench_razoes.cpp
# (BM_RazaoProcessoLme4), which run this script when Rscript and lme4 are
# installed; nothing else needs R.
#
#   Rscript bench/lme4_ajuste.R <data file> <model> [repetitions]
#
# The data file is a trial written by the benchmarks (bench/EnsaiosBench.h):
# model 1 (half-sib progenies) and model 2 read Bloco, Familia, Parcela and
# Altura; model 3 also Celula, the clone-by-location cell; model 6 (a
# lattice) also Incompleto, the incomplete block, Bloco being the replicate.
# The model fitted is the engine's: blocks (replicates) fixed; families
# (clones), plots and, for model 3, cells, for model 6, incomplete blocks
# random; REML. For each repetition the script reads the file and
# fits, and prints the seconds of the whole (reading, setting up and
# fitting the model, and taking the predictions and the components out) and
# of the fit alone, then the components of the last fit:
#
#   leitura_ajuste_s <median over the repetitions, wall time>
#   leitura_ajuste_cpu_s <the same in processor time>
#   ajuste_s <median, wall time>
#   componentes <Familia> <Parcela> [<Celula>] <Residual>
#
# R's own start and the loading of lme4 are left out: they are paid once
# per R session, not per analysis.
suppressMessages(library(lme4))

args <- commandArgs(TRUE)
if (length(args) < 2) stop("use: Rscript lme4_ajuste.R <data file> <model> [repetitions]")
arquivo <- args[1]
modelo <- as.integer(args[2])
repeticoes <- if (length(args) >= 3) as.integer(args[3]) else 3L

formula <- if (modelo == 3) {
  Altura ~ Bloco + (1 | Familia) + (1 | Parcela) + (1 | Celula)
} else if (modelo == 6) {
  Altura ~ Bloco + (1 | Familia) + (1 | Parcela) + (1 | Incompleto)
} else {
  Altura ~ Bloco + (1 | Familia) + (1 | Parcela)
}

processador <- function() {
  t <- proc.time()
  t[["user.self"]] + t[["sys.self"]]
}
total <- numeric(repeticoes)
totalProcessador <- numeric(repeticoes)
ajuste <- numeric(repeticoes)
for (r in seq_len(repeticoes)) {
  c0 <- processador()
  t0 <- proc.time()[["elapsed"]]
  d <- read.table(arquivo, header = TRUE, stringsAsFactors = TRUE)
  d$Bloco <- factor(d$Bloco)
  d$Familia <- factor(d$Familia)
  d$Parcela <- factor(d$Parcela)
  if (modelo == 3) d$Celula <- factor(d$Celula)
  if (modelo == 6) d$Incompleto <- factor(d$Incompleto)
  t1 <- proc.time()[["elapsed"]]
  m <- lmer(formula, data = d, REML = TRUE)
  predicoes <- ranef(m)
  componentes <- as.data.frame(VarCorr(m))
  t2 <- proc.time()[["elapsed"]]
  total[r] <- t2 - t0
  totalProcessador[r] <- processador() - c0
  ajuste[r] <- t2 - t1
}

cat("leitura_ajuste_s", median(total), "\n")
cat("leitura_ajuste_cpu_s", median(totalProcessador), "\n")
cat("ajuste_s", median(ajuste), "\n")
v <- setNames(componentes$vcov, componentes$grp)
nomes <- if (modelo == 3) {
  c("Familia", "Parcela", "Celula", "Residual")
} else if (modelo == 6) {
  c("Familia", "Parcela", "Incompleto", "Residual")
} else {
  c("Familia", "Parcela", "Residual")
}
cat("componentes", format(v[nomes], digits = 8), "\n")
