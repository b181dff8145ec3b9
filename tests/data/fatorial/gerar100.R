# An unbalanced interpopulation factorial in blocks, several plants per plot
# measured twice, and its REML fit by lme4: the numbers the report of model
# 100 is checked against (tests/test_fatorial_clones.cpp keeps them as
# constants; 181 and 197, whose factor 5 lies at one location, have the trial
# of gerar181.R).
# Run from this folder:
#   Rscript gerar100.R
# It rewrites modelo100.txt and prints the variance components, the block
# solutions and the BLUPs of every level.
suppressPackageStartupMessages(library(lme4))
options(digits = 12)
ctrl <- lmerControl(optimizer = "bobyqa", optCtrl = list(maxfun = 1e5), calc.derivs = FALSE)

# 5 males x 4 females, 3 blocks, one plot of each cross per block, 2 plants
# per plot, each plant measured twice; about one record in ten dropped.
# Columns of the reader: male, block, female, cross, plant (factor 5),
# plot (factor 6).
set.seed(103)
M <- 5; F <- 4; B <- 3; K <- 2; T <- 2
am <- rnorm(M, 0, 1.0); af <- rnorm(F, 0, 0.8); q <- matrix(rnorm(M * F, 0, 0.6), M, F); b <- rnorm(B, 0, 1)
d <- NULL; i <- 0
for (bb in 1:B) for (m in 1:M) for (f in 1:F) {
  parc <- rnorm(1, 0, 0.5)
  for (k in 1:K) {
    planta <- rnorm(1, 0, 0.6)
    for (t in 1:T) {
      i <- i + 1
      y <- round(20 + b[bb] + am[m] + af[f] + q[m, f] + parc + planta + rnorm(1, 0, 0.7), 2)
      d <- rbind(d, data.frame(ind = paste0("I", i), macho = paste0("M", m), bloco = paste0("B", bb),
                               femea = paste0("F", f), cruz = paste0("M", m, "F", f),
                               planta = paste0("M", m, "F", f, "B", bb, "P", k),
                               parc = paste0("M", m, "F", f, "B", bb), arvore = t, y = y))
    }
  }
}
d <- d[-sort(sample(nrow(d), 24)), ]
cab <- paste(c("Individuo", "Macho", "Bloco", "Femea", "Cruzamento", "Planta", "Parcela", "Medida", "Valor"),
             collapse = " ")
writeLines(c(cab, apply(d, 1, function(r) paste(r, collapse = " "))), "modelo100.txt")

fit <- lmer(y ~ 0 + bloco + (1 | macho) + (1 | femea) + (1 | cruz) + (1 | planta) + (1 | parc), data = d,
            REML = TRUE, control = ctrl)
cat("records", nrow(d), "\n")
vc <- as.data.frame(VarCorr(fit))
print(vc[, c("grp", "vcov")], row.names = FALSE)
cat("fixef\n"); print(fixef(fit))
re <- ranef(fit)
for (g in c("macho", "femea", "cruz")) { cat("ranef", g, "\n"); print(re[[g]]) }
