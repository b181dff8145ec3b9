# Expected numbers of the repeated-measures stability report (one plant per
# plot measured repeatedly, blocks within locations) on an unbalanced trial
# at three locations, from an independent mixed-model package.
# Run from this folder:  Rscript 151_lme4.R
# Writes 151_ensaio.txt, the trial in the engine's layout (location, record,
# genotype, block, plant, genotype-by-location cell, measurement, trait): 8
# genotypes in 3 blocks per location, one plant per plot measured 3 times;
# blocks coded per location (fixed); G08 not tried at L3, and 9 records
# lost. Prints the REML components, the block solutions and the genotypes'
# and the cells' BLUPs that the test keeps as constants (151_lme4.txt).
suppressMessages(library(lme4))
set.seed(20261224)
G <- 8; B <- 3; M <- 3
gen <- sprintf("G%02d", 1:G)
efG <- setNames(rnorm(G, 0, 1.2), gen)
linhas <- list()
for (l in 1:3) {
  efL <- c(30, 36, 33)[l]
  efB <- rnorm(B, 0, 1)
  efGL <- rnorm(G, 0, 0.8)
  for (b in 1:B) for (g in 1:G) {
    if (l == 3 && g == 8) next
    efPlanta <- rnorm(1, 0, 1.0)
    for (k in 1:M) {
      y <- efL + efB[b] + efG[g] + efGL[g] + efPlanta + rnorm(1, 0, 0.7)
      linhas[[length(linhas) + 1]] <- data.frame(local = sprintf("L%d", l), gen = gen[g],
                                                 bloco = sprintf("L%dB%d", l, b),
                                                 parc = sprintf("L%dB%d%s", l, b, gen[g]),
                                                 celula = sprintf("L%d%s", l, gen[g]), arvore = k,
                                                 y = round(y, 4))
    }
  }
}
d <- do.call(rbind, linhas)
d <- d[-c(5, 17, 33, 34, 80, 101, 150, 151, 190), ]
d$registro <- sprintf("R%03d", seq_len(nrow(d)))
write.table(data.frame(d$local, d$registro, d$gen, d$bloco, d$parc, d$celula, d$arvore, sprintf("%.4f", d$y)),
            "151_ensaio.txt", quote = FALSE, row.names = FALSE,
            col.names = c("Local", "Registro", "Genotipo", "Bloco", "Planta", "Celula", "Medida", "Y"))
m <- lmer(y ~ 0 + bloco + (1 | gen) + (1 | parc) + (1 | celula), data = d, REML = TRUE,
          control = lmerControl(optimizer = "bobyqa", optCtrl = list(rhoend = 1e-12, maxfun = 1e6)))
sink("151_lme4.txt")
cat(sprintf("registros %d\n", nrow(d)))
vc <- as.data.frame(VarCorr(m))
for (n in c("gen", "parc", "celula", "Residual"))
  cat(sprintf("%-8s %.10f\n", n, vc$vcov[vc$grp == n]))
b <- fixef(m)
for (k in seq_along(b)) cat(sprintf("%s %.10f\n", sub("bloco", "", names(b)[k]), b[k]))
for (grupo in c("gen", "celula")) {
  re <- ranef(m)[[grupo]]
  for (k in order(-re[, 1])) cat(sprintf("%s %.10f\n", rownames(re)[k], re[k, 1]))
}
sink()
