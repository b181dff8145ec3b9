# Expected numbers of the harvest-stability report of model 79 on an
# unbalanced three-harvest trial, from an independent mixed-model package.
# Run from this folder:  Rscript lme4_modelo79.R
# Writes modelo79.txt, the trial in the engine's layout (harvest, record,
# genotype, block, plot, genotype-by-harvest cell, plant, tree, trait): 10
# genotypes in 3 blocks of one plot each, 2 plants per plot, every plant
# measured at 3 harvests; blocks are coded per harvest (fixed), plots and
# plants keep their codes over the harvests; 7 records lost. Prints the REML
# components, the block solutions, the genotypes' and the cells' BLUPs that
# the test keeps as constants.
suppressMessages(library(lme4))
set.seed(20261221)
G <- 10; B <- 3; K <- 2; S <- 3
gen <- sprintf("G%02d", 1:G)
efG <- setNames(rnorm(G, 0, 1.3), gen)
efP <- matrix(rnorm(G * B, 0, 1.1), G, B)
efK <- array(rnorm(G * B * K, 0, 0.8), c(G, B, K))
linhas <- list()
for (s in 1:S) {
  efS <- c(40, 46, 43)[s]
  efB <- rnorm(B, 0, 1)
  efGS <- rnorm(G, 0, 0.9)
  for (b in 1:B) for (g in 1:G) for (k in 1:K) {
    y <- efS + efB[b] + efG[g] + efGS[g] + efP[g, b] + efK[g, b, k] + rnorm(1, 0, 0.6)
    linhas[[length(linhas) + 1]] <- data.frame(safra = sprintf("S%d", s), gen = gen[g],
                                               bloco = sprintf("S%dB%d", s, b), parc = sprintf("B%d%s", b, gen[g]),
                                               celula = sprintf("S%d%s", s, gen[g]),
                                               planta = sprintf("B%d%sK%d", b, gen[g], k), arvore = k,
                                               y = round(y, 4))
  }
}
d <- do.call(rbind, linhas)
d <- d[-c(4, 37, 58, 101, 102, 150, 177), ]
d$registro <- sprintf("R%03d", seq_len(nrow(d)))
write.table(data.frame(d$safra, d$registro, d$gen, d$bloco, d$parc, d$celula, d$planta, d$arvore,
                       sprintf("%.4f", d$y)), "modelo79.txt", quote = FALSE, row.names = FALSE,
            col.names = c("Safra", "Registro", "Genotipo", "Bloco", "Parcela", "Celula", "Planta", "Arvore", "Y"))
m <- lmer(y ~ 0 + bloco + (1 | gen) + (1 | parc) + (1 | celula) + (1 | planta), data = d, REML = TRUE,
          control = lmerControl(optimizer = "bobyqa", optCtrl = list(rhoend = 1e-12, maxfun = 1e6)))
vc <- as.data.frame(VarCorr(m))
for (n in c("gen", "parc", "celula", "planta", "Residual"))
  cat(sprintf("%-8s %.10f\n", n, vc$vcov[vc$grp == n]))
b <- fixef(m)
for (k in seq_along(b)) cat(sprintf("%s %.10f\n", sub("bloco", "", names(b)[k]), b[k]))
for (grupo in c("gen", "celula")) {
  re <- ranef(m)[[grupo]]
  for (k in order(-re[, 1])) cat(sprintf("%s %.10f\n", rownames(re)[k], re[k, 1]))
}
